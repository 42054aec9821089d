#!/bin/bash
# run-isolated.sh CMD...: runs one test program in an empty environment with its own HOME, XDG folders
# and TMPDIR, a pinned locale and time zone. KV_QPA=xcb runs it under Xvfb; KV_LC, KV_TZ,
# KV_FONTS_CONF, KV_SCREEN and KV_BACKEND are optional. KV_FAKETIME runs it with the clock set by
# libfaketime (a starting time such as "@2026-12-28 12:00:00": the clock starts there and runs on); the
# monotonic clock stays real, so that timers and waits keep their length.
set -u
root=$(mktemp -d -t kvt.XXXXXX) || exit 1 # short: local socket paths must stay under 108 bytes
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/home "$root"/config "$root"/data "$root"/cache "$root"/tmp
mkdir -m 700 "$root"/run
vars=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$root/home" TMPDIR="$root/tmp"
  XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache"
  XDG_RUNTIME_DIR="$root/run" LANG="${KV_LC:-en_US.UTF-8}" LC_ALL="${KV_LC:-en_US.UTF-8}"
  TZ="${KV_TZ:-UTC}" QT_QPA_PLATFORM="${KV_QPA:-offscreen}" QT_QUICK_BACKEND="${KV_BACKEND-software}"
  QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=96 QT_QUICK_CONTROLS_STYLE=Material
  QT_QUICK_CONTROLS_MATERIAL_VARIANT=Dense)
[ -n "${KV_FONTS_CONF:-}" ] && vars+=(FONTCONFIG_FILE="$KV_FONTS_CONF")
[ -n "${ASAN_OPTIONS:-}" ] && vars+=(ASAN_OPTIONS="$ASAN_OPTIONS")
[ -n "${UBSAN_OPTIONS:-}" ] && vars+=(UBSAN_OPTIONS="$UBSAN_OPTIONS")
[ -n "${LSAN_OPTIONS:-}" ] && vars+=(LSAN_OPTIONS="$LSAN_OPTIONS")
[ -n "${KV_TEST_OUTPUT:-}" ] && vars+=(KV_TEST_OUTPUT="$KV_TEST_OUTPUT")
[ -n "${KV_TEST_THEME:-}" ] && vars+=(KV_TEST_THEME="$KV_TEST_THEME")
if [ -n "${KV_FAKETIME:-}" ]; then
  faketime_lib=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime\.so\.1$' | head -n 1)
  if [ -z "$faketime_lib" ] || [ ! -e "$faketime_lib" ]; then
    echo "run-isolated.sh: KV_FAKETIME needs libfaketime (scripts/packages.sh installs it)" >&2
    exit 1
  fi
  # With the monotonic clock real, the library's shift of timed waits on it (its "monotonic fix") would
  # move their deadlines by the faked offset: waits between threads would end at once or never.
  vars+=(LD_PRELOAD="$faketime_lib" FAKETIME="$KV_FAKETIME" FAKETIME_DONT_FAKE_MONOTONIC=1
    FAKETIME_FORCE_MONOTONIC_FIX=0)
fi
if [ "${KV_QPA:-offscreen}" = xcb ]; then
  env -i "${vars[@]}" xvfb-run -a -s "-screen 0 ${KV_SCREEN:-1600x1000x24}" "$@"
else
  env -i "${vars[@]}" "$@"
fi
