#!/usr/bin/env bash
# Starts Wine's 64-bit loader with the address-space layout fixed (no randomisation), then is
# the loader (same process). Debian's wine64 comes without the preloader that reserves Wine's
# fixed addresses before anything else is mapped; with a randomised layout a start now and then
# fails with "failed to map the shared user data: c0000018" (an address Wine needs was taken)
# and the program never runs. Where the layout cannot be fixed (a sandbox that forbids it), the
# loader starts as before.
loader=${WINE64_LOADER:-/usr/lib/wine/wine64}
if setarch "$(uname -m)" -R true 2>/dev/null; then
    exec setarch "$(uname -m)" -R "$loader" "$@"
fi
exec "$loader" "$@"
