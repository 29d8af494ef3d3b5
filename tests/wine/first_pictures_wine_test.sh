#!/usr/bin/env bash
# Each program (and the launcher) as a Windows program in a real window: its
# caption, its first picture pixel for pixel as the native build draws it
# headless (the animations: turning), the close box ignored, and the input
# that ends it giving status 0. Run through under_wine.sh.
source "$(dirname "$0")/../window/window_lib.sh"

# program | caption | first picture: "still" or "moving" | the input that ends it
# (key names for xdotool; "right" is a right click, ending a polygon)
programs="
cross_product|PRODUS VECTORIAL|still|space
vector_angle|UNGHIUL DINTRE 2 VECTORI|still|space
perpendicular|PERPENDICULARITATE|still|q
circumcircle|CERCUL CIRCUMSCRIS TRIUNGHIULUI|still|Escape
normal_line|DREAPTA DEFINITA PRIN DISTANTA SI NORMALA|moving|space
line_circle|INTERSECTIE INTRE DREAPTA SI CERC|moving|Escape
segment_crossing|INTERSECTII DE SEGMENTE|still|space
intersections|INTERSECTII|still|Escape
segment_distance|CEA MAI MICA DISTANTA DINTRE SEGMENTE|still|space
point_in_polygon|INTERIORUL POLIGONULUI|still|Escape
polygon_overlap|INTERSECTIA POLIGOANELOR|still|right space right space
launcher|DEMONSTRATII DE GEOMETRIE PLANA|still|Escape
"

# The ending as script lines for the headless run.
ending_script() {
  local input
  for input in "$@"; do
    case $input in
      right) printf 'mouse 700 500 2\nmouse 700 500 0\n' ;;
      space) echo "key 32" ;;
      Escape) echo "key 27" ;;
      q) echo "key 113" ;;
    esac
  done
}

start_display
while IFS='|' read -r name caption first ending; do
  [ -n "$name" ] || continue
  # The pointer off the windows: no mouse message reaches the program. (No
  # --sync: it would wait for a move when the pointer is there already.)
  xdotool mousemove 1270 1000
  start_program "$name" "$caption"
  if [ "$first" = moving ]; then
    expect_moving "$name-turning" "$name-turned"
  else
    # shellcheck disable=SC2086
    headless_picture "$name-headless" "wait 3
snap @$name-headless@
$(ending_script $ending)"
    await_picture "$name" "$name-headless"
  fi
  click_close_box
  for input in $ending; do
    if [ "$input" = right ]; then
      click_at 700 500 3
      xdotool mousemove 1270 1000
    else
      press_key "$input"
    fi
  done
  expect_exit 0
done <<<"$programs"
