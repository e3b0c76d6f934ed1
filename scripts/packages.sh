# Debian 12 packages Vorenda needs to build, run and test. Sourced by run.sh and test.sh.
VORENDA_PACKAGES=(
    cmake make ninja-build g++ pkg-config
    qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libqt5x11extras5-dev libqt5webkit5-dev
    qttools5-dev qttools5-dev-tools qttranslations5-l10n
    libxcb1-dev libxcb-keysyms1-dev libplist-dev
    zlib1g-dev # Dovalin deflates PNG thumbnails itself
    libjpeg62-turbo-dev # Dovalin's JPEG tests write pictures of every sampling
    # Dovalin reads large HEIF, AVIF, TIFF, PNG and WebP pictures with libvips, and JPEG XL
    # with its own library.
    libvips-dev libheif-dev libjxl-dev
    libqt5sql5-sqlite
    # Qt's readers of WebP and TIFF, and of HEIF, AVIF, JPEG XL and camera RAW photos.
    qt5-image-formats-plugins kimageformat-plugins
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
    fonts-dejavu-core
    xdg-utils # xdg-open opens the items
    # Loaded at run time by Qt's network module for https: the update check and web pages.
    # ca-certificates is only recommended, so --no-install-recommends would leave it out.
    libssl3 ca-certificates
    # The X cursor library, which the program's stand-in for it loads by its path; patchelf
    # writes that path into the stand-in.
    libxcursor1 patchelf
)
# fonts-dejavu-extra: the oblique and condensed faces, so tests draw no synthesized ones.
# x11-xkb-utils and xkb-data: setxkbmap and its layouts, for keys on a Cyrillic layout.
# libvips-tools, libheif-examples, libjxl-tools: the vips, heif-enc and cjxl commands write
# Dovalin's large test pictures.
# appstream: appstreamcli validates the installed metainfo file.
# libc-l10n: the C library's own messages in German and Spanish, which the error texts are
# told apart from.
# xserver-xorg-core, xserver-xorg-video-dummy, x11-xserver-utils: an Xorg with two monitors
# that a test switches off and on with xrandr (tests/support/with-two-monitors).
# fluxbox: a window manager whose stock keys hold Ctrl+F1 to Ctrl+F12, the program's own defaults.
# icewm, xfwm4: window managers with virtual desktops of their own ways (icewm activates a
# window an application asks for less readily; xfwm4 keeps full-screen windows in a layer above).
# metacity, marco, mate-settings-daemon-common (the settings marco reads at its start):
# window managers that keep programs from stealing the focus, which a way back to the
# cabinets without a key press of the program's own must not count as stealing.
# jwm, i3-wm, bspwm, herbstluftwm, awesome: where docks must stay on every desktop and at
# their edge (jwm; the tiling ones float a dock only by its window type, herbstluftwm keeps
# no window on every desktop, i3 numbers only the workspaces there are). Each a few MB;
# awesome and jwm bring some libraries (Lua, a terminal) with them.
# kwin-x11: KDE's window manager, which keeps programs from stealing the focus over a
# maximized or full-screen window (about 57 MB more to fetch, mostly KDE Frameworks).
# e2fsprogs: mkfs.ext4 makes the drive a store is pulled from and plugged back in.
# bindfs: a FUSE mount of a store that grants every lock, as a file system without lock
# forwarding does.
# dbus-x11: dbus-launch, which the D-Bus library starts a session bus with where none is named;
# a test shows the program starts none (the tests themselves name a disabled bus).
# x11-xserver-utils also brings xrdb and xsetroot: a cursor theme named by the display's
# resources, and a plain X client that reads a cursor theme.
# xsettingsd: a desktop's settings daemon, which serves a cursor theme's name to Qt;
# libxfixes-dev: the test asks the X server which cursor it shows.
VORENDA_TEST_PACKAGES=(xvfb xauth xdotool x11-utils xclip openbox fluxbox dbus-daemon fonts-dejavu-extra x11-xkb-utils
    xkb-data libvips-tools libheif-examples libjxl-tools appstream
    libc-l10n xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils bindfs icewm xfwm4 dbus-x11
    metacity marco mate-settings-daemon-common jwm i3-wm bspwm herbstluftwm awesome kwin-x11 e2fsprogs xsettingsd
    libxfixes-dev)

# install_missing PACKAGE...: installs what dpkg does not know yet, with sudo when not root.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
