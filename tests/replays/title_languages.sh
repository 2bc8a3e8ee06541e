#!/bin/sh
# The title in several languages: the pictures with words, the parents hint's text and place,
# and a picture of the title with its strip dragged to the far end and the hint shown.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

printf 'ms 5600\npress 100 143\nmove -1813 143\nrelease -1813 143\npress 420 270\nframes 15\ndump\nshot %s 1\n' \
  "$tmp/shot.png" > "$tmp/script"
for locale in en_US fr_FR es_ES ar_EG ja_JP ko_KR zh-Hant_TW; do
  "$replay" --locale "$locale" "$tmp/script" > "$tmp/$locale.out" || fail "$locale: replay exit $?"
  [ -s "$tmp/shot.png" ] || fail "$locale: no picture"
  python3 - "$tmp/shot.png" <<'PY' || fail "$locale: picture size"
import struct, sys
head = open(sys.argv[1], "rb").read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24]) == (480, 320)
PY
  rm -f "$tmp/shot.png"
done

python3 - "$tmp" <<'PY' || exit 1
import json, sys, os
expected = {"en_US": ("en", 410), "fr_FR": ("fr", 350), "es_ES": ("es", 380), "ar_EG": ("ar", 410),
            "ja_JP": ("ja", 400), "ko_KR": ("ko", 405), "zh-Hant_TW": ("zh-Hant", 420)}
texts = set()
for locale, (code, x) in expected.items():
    d = json.loads(open(os.path.join(sys.argv[1], locale + ".out")).readline())
    t = {o["label"]: o for o in d["objects"] if "title" in o["path"] and "label" in o}
    assert d["language"] == code, (locale, d["language"])
    for label, base in (("parentsButton", "parents-button-"), ("panelBanner", "ad7-"), ("logo", "plain-logo-")):
        assert t[label]["image"] == base + code + ".png", (locale, t[label]["image"])
    hint = t["parentsHint"]
    assert (hint["x"], hint["y"]) == (x, 221), (locale, hint["x"], hint["y"])
    assert hint["alpha"] == 1 and hint["text"], (locale, hint)
    texts.add(hint["text"])
    assert t["thumb1"]["x"] == -1813 and t["thumb12"]["x"] == 387, "the strip at its far end"
assert len(texts) == len(expected), "each language has its own hint"
PY
exit 0
