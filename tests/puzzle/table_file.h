// The check tables under tests/puzzle/tables: tab-separated rows copied from each puzzle's design
// tables, kept apart from the definitions so that the two copies check each other.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace wl::testing {

using TableRow = std::vector<std::string>;

inline std::string tablePath(const std::string& file) {
  return std::string(WAVELORN_SOURCE_DIR) + "/tests/puzzle/tables/" + file;
}

// Rows of a table file; lines starting with '#' (the column names) and blank lines are skipped.
// A missing file gives no rows, which every check then reports as a count mismatch.
inline std::vector<TableRow> readTable(const std::string& file) {
  std::vector<TableRow> rows;
  std::ifstream in(tablePath(file));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    TableRow row;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) row.push_back(cell);
    rows.push_back(row);
  }
  return rows;
}

// What one column of a definition holds, for comparison with the table's text.
using CellValue = std::variant<std::string, double, bool>;

// A number cell must be the whole of a decimal number; yes/no cells are booleans.
inline bool cellMatches(const std::string& cell, const CellValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return cell == *s;
  if (const auto* b = std::get_if<bool>(&v)) return cell == (*b ? "yes" : "no");
  char* end = nullptr;
  const double n = std::strtod(cell.c_str(), &end);
  return !cell.empty() && *end == '\0' && n == std::get<double>(v);
}

inline std::string describe(const CellValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "yes" : "no";
  std::ostringstream o;
  o.precision(17);
  o << std::get<double>(v);
  return o.str();
}

template <class T>
struct TableColumn {
  const char* name;
  CellValue (*get)(const T& item, std::size_t index);  // index: 0-based place in the list
};

// Every difference between a list of definition records and a table of rows, one message each:
// a missing or extra row, a row of the wrong width, or a cell that differs.
template <class T>
std::vector<std::string> tableMismatches(const std::vector<T>& items, const std::vector<TableRow>& rows,
                                         const std::vector<TableColumn<T>>& columns) {
  std::vector<std::string> out;
  if (items.size() != rows.size())
    out.push_back("rows: table " + std::to_string(rows.size()) + ", definition " + std::to_string(items.size()));
  for (std::size_t i = 0; i < items.size() && i < rows.size(); ++i) {
    const TableRow& row = rows[i];
    const std::string where = "row " + std::to_string(i + 1) + " (" + (row.empty() ? "" : row[0]) + ")";
    if (row.size() != columns.size()) {
      out.push_back(where + ": " + std::to_string(row.size()) + " cells for " + std::to_string(columns.size()) +
                    " columns");
      continue;
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const CellValue v = columns[c].get(items[i], i);
      if (!cellMatches(row[c], v))
        out.push_back(where + ", " + columns[c].name + ": table " + row[c] + ", definition " + describe(v));
    }
  }
  return out;
}

// The rows of a table whose first cell is `key` (a scene name).
inline std::vector<TableRow> rowsFor(const std::vector<TableRow>& rows, const std::string& key) {
  std::vector<TableRow> out;
  for (const TableRow& r : rows)
    if (!r.empty() && r[0] == key) out.push_back(r);
  return out;
}

}  // namespace wl::testing
