# Helpers of the classification scenarios (sourced by them).

# click_place R C D: a left click on digit d of cell (r, c).
click_place() {
  local x y
  read -r x y < <(place "$1" "$2" "$3")
  xdotool mousemove --window "$WID" "$x" "$y" click 1
  sleep 0.5
}

# link_placement: a double click on the given in r1c9 switches the two-click
# placement from truths to links.
link_placement() {
  local x y
  read -r x y < <(place 1 9 5)
  xdotool mousemove --window "$WID" "$x" "$y" click --repeat 2 --delay 80 1
  sleep 0.5
}

# label_width NAME: the rightmost pixel of the path label's text (colour
# 0x707050) under the board in screenshot NAME, counted from x = 150.
label_width() {
  convert "$ART/$1.png" -crop 760x22+150+573 +repage -depth 8 txt:- |
    awk -F'[(),: ]+' 'NR > 1 && $3 < 180 && $4 < 180 && $5 < 160 { if ($1 > m) m = $1 } END { print m + 0 }'
}
