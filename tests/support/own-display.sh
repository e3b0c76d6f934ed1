# Sourced by with-own-xserver and with-two-monitors, which run a test under an X server of
# its own. The server picks a free display itself and names it on a pipe once it accepts
# clients: no display number is guessed and nothing waits for a fixed time. All it leaves
# is removed at the end.

# own_display_begin NAME: a work folder ($work) of its own, removed with the server at the end.
own_display_begin() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX") || exit 1
    server=
    trap own_display_end EXIT
    trap 'exit 143' TERM INT
}

own_display_end() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}

# own_display_start SERVER [ARGUMENT...]: starts the X server, which names its display on
# descriptor 3, and exports DISPLAY; ends the script when the server ends without one.
own_display_start() {
    mkfifo "$work/display"
    "$@" -displayfd 3 3>"$work/display" >"$work/server.out" 2>&1 &
    server=$!
    # Blocks until the server writes its display, or gives up when it ends without one.
    local display=
    read -r display <"$work/display" || true
    if [ -z "$display" ]; then
        echo "$(basename "$0"): $1 did not start:" >&2
        cat "$work/server.out" >&2
        [ -f "$work/server.log" ] && cat "$work/server.log" >&2
        exit 1
    fi
    export DISPLAY=":$display"
}
