#!/usr/bin/env bash
# The launcher in a real window: input that chose a program or was meant for
# it reaches nothing else. A double click on a row leaves the program's start
# picture untouched, a held letter starts its program once, a second Esc
# after the one that ended a program does not end the launcher.
source "$(dirname "$0")/launcher_lib.sh"

start_display
xdotool mousemove --sync 1270 1000
start_program launcher "$launcher_title"

# A double click on a row: the program shows its start picture, untouched
# by the second click (which would move a point or place a vertex).
# program, row centre, milliseconds between the clicks, keys that end it
double_clicks=(
  "cross_product|103|120|space"
  "vector_angle|129|500|space"
  "segment_crossing|319|200|space"
  "segment_distance|371|300|space"
  "polygon_overlap|453|250|space space"
)
for case in "${double_clicks[@]}"; do
  IFS='|' read -r name row delay keys <<<"$case"
  before=$(started)
  point_at 500 "$row"
  xdotool click --repeat 2 --delay "$delay" 1
  expect_program "$(title_of "$name")" "$name"
  headless_picture "$name-start-headless" "mouse 500 $row 0
wait 3
snap @$name-start-headless@
key 32
key 32"
  await_picture "$name-double-click" "$name-start-headless"
  sleep 0.5
  await_picture "$name-double-click" "$name-start-headless"
  # shellcheck disable=SC2086
  expect_back_after $keys
  [ $(($(started) - before)) -eq 1 ] || fail "a double click on $name started $(($(started) - before)) programs"
done

# A letter held down with key repeat starts its program once, and the
# repeats do not end it.
before=$(started)
xdotool keydown a
sleep 1.5
xdotool keyup a
expect_program "$(title_of cross_product)" cross_product
sleep 1
program_running || fail "the launcher ended"
find_window "$(title_of cross_product)" "cross_product after a held letter"
[ $(($(started) - before)) -eq 1 ] || fail "a held letter started $(($(started) - before)) programs"

# Esc twice: the first ends the program, the second does not reach the
# launcher.
for gap in 0.3 0.6; do
  xdotool key Escape
  sleep "$gap"
  xdotool key Escape
  await_launcher "the launcher after Esc twice"
  program_running || fail "a second Esc $gap s after the first ended the launcher"
  press_key a
  expect_program "$(title_of cross_product)" cross_product
done
expect_back_after space

PROGRAM=launcher
press_key Escape
expect_exit 0
