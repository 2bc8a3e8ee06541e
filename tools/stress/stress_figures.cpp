/*
 * Sums up the counters of stress runs and prints them, keeping a short list of described failures
 * beside the full counts.
 */
#include "tools/stress/stress_figures.h"

namespace wl::stress {

namespace {
// Limits the descriptions only; the crash and break counters go on rising past it.
constexpr std::size_t kReportsKept = 20;
}  // namespace

void StressFigures::add(const StressFigures& o) {
  seeds += o.seeds;
  events += o.events;
  frames += o.frames;
  launches += o.launches;
  sceneVisits += o.sceneVisits;
  dialogsAnswered += o.dialogsAnswered;
  suspensions += o.suspensions;
  allowedOpenings += o.allowedOpenings;
  titleReturnsChecked += o.titleReturnsChecked;
  puzzlesCompleted += o.puzzlesCompleted;
  crashes += o.crashes;
  invariantBreaks += o.invariantBreaks;
  // A scene not yet in this map starts at zero, so runs that met different scenes can be added.
  for (const auto& [scene, n] : o.eventsPerScene) eventsPerScene[scene] += n;
  // Going through report() keeps the limit for the merged list: 15 reports here and 12 there leave
  // the 15 and the first 5 of the others.
  for (const std::string& r : o.reports) report(r);
}

void StressFigures::report(std::string what) {
  if (reports.size() < kReportsKept) reports.push_back(std::move(what));
}

void StressFigures::print(std::ostream& out) const {
  out << "seeds " << seeds << "\nevents " << events << "\nframes " << frames << "\nlaunches " << launches
      << "\nscene visits " << sceneVisits << "\ndialogs answered " << dialogsAnswered << "\nsuspensions " << suspensions
      << "\nopenings (all through a gate, a link or the rating prompt) " << allowedOpenings
      << "\nreturns to the title checked against its baseline " << titleReturnsChecked << "\npuzzles completed "
      << puzzlesCompleted << "\nevents per scene:\n";
  for (const auto& [scene, n] : eventsPerScene) out << "  " << scene << " " << n << "\n";
  out << "crashes " << crashes << "\ninvariant breaks " << invariantBreaks << "\n";
  for (const std::string& r : reports) out << "  " << r << "\n";
}

}  // namespace wl::stress
