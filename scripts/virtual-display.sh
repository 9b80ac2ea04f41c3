# Sourced by the picture scripts. start_virtual_display: without a display, starts Xvfb (1280 x 720)
# on the first free display number from :90 up, exports DISPLAY and sets xvfb_pid for the caller's
# cleanup; with a display, does nothing.
start_virtual_display() {
    [[ -n ${DISPLAY:-} ]] && return 0
    for n in $(seq 90 130); do
        [[ -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1280x720x24 >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        break
    done
    sleep 1
}
