#!/bin/bash
# vorenda with the worst icon theme a user can bring: the user's own hicolor theme whose
# description lists 50,000 directories, and 25 extra data folders on XDG_DATA_DIRS
# holding an icons/hicolor folder each. A cabinet of 40 files of 20 types whose icons no
# theme holds, so that every lookup walks the whole theme. Measured: the peak resident
# memory of the program (GNU time), and how long SIGTERM takes to end it, sent 3 s after
# the start, while it looks the icons up. Run under an X server:
# xvfb-run -a -s "-screen 0 1920x1080x24" bench_largetheme.sh
# Target: at most 300 MB, SIGTERM within 2 s.
#
# Usage: [DIRECTORIES=n] [EXTRA=n] bench_largetheme.sh [runs] [path/to/vorenda]
#        (default: 50000 directories, 25 extra data folders, 3 runs, build-test/bin/vorenda)
set -uo pipefail
runs=${1:-3}
here=$(cd "$(dirname "$0")" && pwd)
program=${2:-$here/../../build-test/bin/vorenda}
directories=${DIRECTORIES:-50000}
extra=${EXTRA:-25}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
theme=$home/data/icons/hicolor
mkdir -p "$theme" "$home/runtime" "$home/config/Vorenda" "$home/store/Data" "$home/files"
chmod 700 "$home/runtime"
# Names of four hex digits and the shortest groups: the description stays within the
# megabyte a description is read up to.
{
    printf '[Icon Theme]\nName=Hicolor\nDirectories='
    for i in $(seq 1 $directories); do printf '%x,' "$i"; done
    printf '\n'
    for i in $(seq 1 $directories); do printf '[%x]\nSize=1\n' "$i"; done
} > "$theme/index.theme"
data=""
for i in $(seq 1 $extra); do
    mkdir -p "$work/data$i/icons/hicolor"
    data="$data$work/data$i:"
done
data="$data/usr/local/share:/usr/share"

id=00112233445566778899aabbccddeeff
printf '[Main]\nStoreFolder=%s/store/\nVerCheckUrl=http://127.0.0.1:1/vorenda-%%1-%%2.xml\nWelcomeShown=true\n' \
    "$home" > "$home/config/Vorenda/Vorenda.conf"
printf '<?xml version="1.0"?>\n<!DOCTYPE Vorenda-Data>\n<Root><Cabinets><Cabinet id="%s"/></Cabinets></Root>\n' \
    "$id" > "$home/store/Vorenda.dat"
{
    printf '<?xml version="1.0"?>\n<!DOCTYPE Vorenda-CabinetData>\n<Root><Settings>'
    printf '<Window name="Theme" kiosk="1"/></Settings><Uncategorized>'
    for i in $(seq 1 40); do
        file=$home/files/file-$i.vorenda-bench-$((i % 20))
        echo x > "$file"
        printf '<Item name="file %d" type="0"><target>%s</target></Item>' "$i" "$file"
    done
    printf '</Uncategorized></Root>\n'
} > "$home/store/Data/$id.dat"

echo "A user's theme of $directories directories, $extra extra data folders; $runs runs"
echo "run | peak MB | SIGTERM ms"
for run in $(seq 1 "$runs"); do
    rm -rf "$home/store/Cache"
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_DATA_DIRS=$data \
        XDG_RUNTIME_DIR=$home/runtime QT_XCB_GL_INTEGRATION=none QT_QPA_PLATFORM=xcb \
        /usr/bin/time -f '%M' -o "$work/time" "$program" > /dev/null 2> "$work/errors" &
    timer=$!
    sleep 3
    target=$(pgrep -P "$timer" -x vorenda)
    start=$(date +%s%N)
    kill -TERM "$target" 2> /dev/null
    wait "$timer"
    end=$(date +%s%N)
    printf '%3d | %7d | %10d\n' "$run" $(($(tail -1 "$work/time") / 1024)) $(((end - start) / 1000000))
done
grep "Icon themes" "$work/errors" | sort -u
