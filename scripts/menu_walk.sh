#!/usr/bin/env bash
# Walks every entry of the main window's menus and every toolbar button in a running tav0, by mouse, and records what each
# one did: a screenshot with the entry highlighted, one after the click, and how many screen pixels
# changed between them (0 means the click did nothing: a disabled entry).
#
#   scripts/menu_walk.sh OUT_DIR [PICTURE ...]
#
# Needs an X display (DISPLAY; Xvfb 1600x1000 with openbox is what the coordinates are for),
# xdotool and ImageMagick. It starts build/tav0 with the pictures given, in a scratch home, walks the
# menus in their order (closing and exiting last) and leaves OUT_DIR/walk.tsv: menu, entry, pixels
# changed, and the two screenshots' names.
set -euo pipefail

out=${1:?usage: menu_walk.sh OUT_DIR [PICTURE ...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# The menu bar titles' centres and the first entry's row, in screen pixels, and the row height.
declare -A title_x=([file]=40 [edit]=107 [view]=162 [image]=228 [layer]=317 [window]=415 [help]=497)
first_row=52
row_height=22

shot() { import -window root "$out/$1.png"; }
changed() { compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 | cut -d' ' -f1 || true; }

# What undoes the entry's visible effect once it has been recorded:
#   esc      close the dialog it opened
#   again    run the same entry again (toggles)
#   keys:K   press the xdotool keys K (comma separated)
#   none     leave it
recover() {
    local how=$1 menu=$2 row=$3
    case $how in
        esc) xdotool key Escape; sleep 0.6 ;;
        again)
            click_entry "$menu" "$row"
            xdotool click 1
            sleep 0.6
            ;;
        keys:*)
            for k in ${how#keys:}; do
                xdotool key "$k"
                sleep 0.6
            done
            ;;
        none) ;;
    esac
}

click_entry() {
    local menu=$1 row=$2
    if [[ $menu == toolbar ]]; then  # a toolbar button: its row is its centre's x
        xdotool mousemove "$row" 60
        sleep 0.8
        return
    fi
    xdotool mousemove "${title_x[$menu]}" 30 click 1
    sleep 0.5
    xdotool mousemove $((title_x[$menu] + 40)) $((first_row + row * row_height))
    sleep 0.4
}

n=0
walk() {
    local menu=$1 row=$2 name=$3 how=$4
    n=$((n + 1))
    local tag
    tag=$(printf '%02d' "$n")
    click_entry "$menu" "$row"
    shot "${tag}a"
    xdotool click 1
    sleep 1.5
    shot "${tag}b"
    printf '%s\t%s\t%s\t%s\t%s\n' "$menu" "$name" "$(changed "${tag}a" "${tag}b")" "${tag}a.png" "${tag}b.png" \
        >>"$out/walk.tsv"
    recover "$how" "$menu" "$row"
    # A menu left open by a disabled entry closes here.
    xdotool key Escape
    sleep 0.4
}

printf 'menu\tentry\tpixels changed\tbefore\tafter\n' >"$out/walk.tsv"
(cd "$home" && XDG_CONFIG_HOME=$home/cfg XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state \
    "$root/build/tav0" "$@" >"$out/tav0.log" 2>&1 &)
sleep 4

while IFS='|' read -r menu row name how; do
    [[ -z $menu || $menu == \#* ]] && continue
    walk "$menu" "$row" "$name" "$how"
done <"$root/scripts/menu_walk.entries"

if pgrep -x tav0 >/dev/null; then
    echo "tav0 is still running after the walk" >&2
    exit 1
fi
echo "walked $n entries; see $out/walk.tsv"
