#!/bin/sh
# Puzzle 4 played through: each piece missed and snapped, completion, bubbles, a pop, the finale
# and the back button.
exec python3 "$(dirname "$0")/puzzle_play.py" "$1" puzzle4
