#!/usr/bin/env bash
# Package checks: the installed tree, the menu entry, the metainfo, the icon, the manual pages,
# the Debian package and lintian's verdict on it. CMake fills in the values below.
#   usage: checks.sh CHECK
set -uo pipefail

build=@PROJECT_BINARY_DIR@
source_dir=@PROJECT_SOURCE_DIR@
version=@PROJECT_VERSION@
app_id=@RADIXCONV_APP_ID@
has_window=@RADIXCONV_HAS_WINDOW@
installed_files="@RADIXCONV_INSTALLED_FILES_TEXT@"
icon_sizes="@RADIXCONV_ICON_SIZES_TEXT@"
build_share=@RADIXCONV_BUILD_SHARE@

stage=$build/package-stage       # cmake --install with DESTDIR, prefix /usr
debdir=$build/package-deb        # cpack's output
root=$build/package-root         # a clean root that the package is installed into

# The files of the window's side are installed only with the window; without it they are
# checked where the build lays them out.
if [[ $has_window == 1 ]]; then share=$stage/usr/share; else share=$build_share; fi
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml

fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

# key FILE KEY -> the value of KEY in the [Desktop Entry] group
key() { sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$2=//p}" "$1" | head -n 1; }

# quiet COMMAND...: runs it, fails the check on a non-zero status or on any output to stderr.
quiet() {
  local out err status errfile
  errfile=$(mktemp)
  out=$("$@" 2>"$errfile")
  status=$?
  err=$(cat "$errfile")
  rm -f "$errfile"
  if [[ $status -ne 0 || -n "$err" ]]; then bad "$* (status $status): $out $err"; fi
}

case $1 in
  stage)
    rm -rf "$stage"
    DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null || bad "cmake --install failed"
    ;;

  installed_files)
    for f in $installed_files; do
      [[ -f $stage/usr/$f ]] || bad "not installed: usr/$f"
    done
    [[ -x $stage/usr/bin/radixconv-cli ]] || bad "radixconv-cli is not executable"
    ;;

  version)
    # One number, from project(VERSION), everywhere it shows.
    got=$("$stage/usr/bin/radixconv-cli" --version)
    [[ $got == "radixconv-cli $version" ]] || bad "--version prints '$got'"
    grep -q "<release version=\"$version\"" "$metainfo" || bad "the metainfo has no release $version"
    zcat "$stage/usr/share/doc/radixconv/changelog.gz" | head -n 1 | grep -q "^radixconv ($version) " ||
      bad "the changelog does not start with $version"
    for page in man1 ru/man1; do
      zcat "$stage/usr/share/man/$page/radixconv-cli.1.gz" | grep -q "^\.TH .*\"radixconv $version\"" ||
        bad "the manual page in $page does not carry $version"
    done
    ;;

  desktop_entry)
    quiet desktop-file-validate "$desktop"
    title='Преобразование представления чисел'
    [[ $(key "$desktop" Name) == "$title" ]] || bad "Name is '$(key "$desktop" Name)'"
    [[ $(key "$desktop" 'Name\[ru\]') == "$title" ]] || bad "Name[ru] is wrong"
    [[ -n $(key "$desktop" Comment) ]] || bad "no Comment"
    [[ -n $(key "$desktop" 'Comment\[ru\]') ]] || bad "no Comment[ru]"
    [[ $(key "$desktop" Exec) == radixconv ]] || bad "Exec is '$(key "$desktop" Exec)'"
    [[ $(key "$desktop" Icon) == "$app_id" ]] || bad "Icon is '$(key "$desktop" Icon)'"
    [[ $(key "$desktop" Categories) == "Utility;Calculator;" ]] || bad "Categories is wrong"
    ;;

  metainfo)
    quiet appstreamcli validate --no-net "$metainfo"
    grep -q "<id>$app_id</id>" "$metainfo" || bad "the metainfo id is not $app_id"
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
    [[ -f $share/applications/$launchable ]] || bad "the launchable '$launchable' is not installed"
    grep -q '<screenshot type="default">' "$metainfo" || bad "no default screenshot"
    grep -q '<p xml:lang="ru">' "$metainfo" || bad "no Russian description"
    grep -q '<keyword xml:lang="ru">' "$metainfo" || bad "no Russian keywords"
    # Every picture named is one that scripts/screenshots.sh took and the repository holds.
    images=$(sed -n 's:.*<image>\(.*\)</image>.*:\1:p' "$metainfo")
    grep -q '/screenshots/main-window\.png$' <<<"$images" || bad "the main window's screenshot is not named"
    for image in $images; do
      png=$source_dir/packaging/screenshots/${image##*/}
      file -b "$png" | grep -q '^PNG image data' || bad "the screenshot $image has no PNG at $png"
    done
    ;;

  icon)
    icons=$share/icons/hicolor
    [[ -f $icons/scalable/apps/$app_id.svg ]] || bad "no scalable icon"
    for size in $icon_sizes; do
      png=$icons/${size}x$size/apps/$app_id.png
      file -b "$png" | grep -q "^PNG image data, $size x $size," || bad "$png: $(file -b "$png")"
    done
    ;;

  manual)
    # English in man1, Russian in ru/man1.
    man=$stage/usr/share/man
    pages=("$man/man1/radixconv-cli.1.gz" "$man/ru/man1/radixconv-cli.1.gz")
    if [[ $has_window == 1 ]]; then pages+=("$man/man1/radixconv.1.gz" "$man/ru/man1/radixconv.1.gz"); fi
    for page in "${pages[@]}"; do
      # The way lintian renders a page: UTF-8 in, UTF-8 out, groff's warnings on.
      quiet env LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page"
    done
    # Every option the help text lists, and -h, has its paragraph under the options heading of
    # each language's page.
    options=$("$stage/usr/bin/radixconv-cli" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
    [[ -n $options ]] || bad "the help text lists no options"
    for entry in man1:OPTIONS ru/man1:ПАРАМЕТРЫ; do
      described=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$man/${entry%%:*}/radixconv-cli.1.gz" 2>/dev/null |
                  sed -n "/^${entry#*:}\$/,/^[^ ]/p")
      [[ -n $described ]] || bad "${entry%%:*}/radixconv-cli.1 has no ${entry#*:}"
      for option in $options; do
        grep -Eq -- "^ +(-[a-z], )?$option( |$)" <<<"$described" ||
          bad "${entry%%:*}/radixconv-cli.1 does not describe $option"
      done
      grep -Eq -- "^ +-h, --help$" <<<"$described" || bad "${entry%%:*}/radixconv-cli.1 does not describe -h"
    done
    ;;

  completion)
    bash "$source_dir/tests/packaging/completion.sh" "$stage/usr/share" || fail=1
    ;;

  deb)
    rm -rf "$debdir" "$root"
    (cd "$build" && cpack -G DEB -B "$debdir" >/dev/null) || { bad "cpack failed"; exit 1; }
    deb=$debdir/radixconv_${version}_amd64.deb
    [[ -f $deb ]] || { bad "no $deb: $(ls "$debdir")"; exit 1; }
    contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
    for f in $installed_files; do
      grep -qx "\./usr/$f" <<<"$contents" || bad "not in the package: /usr/$f"
    done
    [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || bad "package version"
    depends=$(dpkg-deb -f "$deb" Depends)
    grep -q 'libc6' <<<"$depends" || bad "dpkg-shlibdeps found no libc6: '$depends'"
    if [[ $has_window == 1 ]]; then
      grep -q 'libqt6widgets6' <<<"$depends" || bad "dpkg-shlibdeps found no Qt: '$depends'"
      # Loaded at run time (Qt's Russian texts), so named by hand.
      grep -q 'qt6-translations-l10n' <<<"$depends" || bad "no Qt translations: '$depends'"
    fi
    for field in Maintainer Section Description; do
      [[ -n $(dpkg-deb -f "$deb" $field) ]] || bad "no $field field"
    done
    # Install into an empty root with its own dpkg database; the libraries come from the host.
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status"
    dpkg --root="$root" --log=/dev/null --force-depends --force-not-root -i "$deb" >/dev/null ||
      bad "dpkg -i into a clean root failed"
    for f in $installed_files; do
      [[ -e $root/usr/$f ]] || bad "not installed by dpkg: /usr/$f"
    done
    [[ $("$root/usr/bin/radixconv-cli" 16 1A,8 10 5) == "26,5" ]] || bad "the installed radixconv-cli does not convert"
    ;;

  lintian)
    deb=$debdir/radixconv_${version}_amd64.deb
    report=$(lintian --no-tag-display-limit "$deb" 2>/dev/null)
    [[ -n $report ]] && echo "$report"
    grep -q '^E: ' <<<"$report" && bad "lintian reports errors"
    ;;

  *)
    echo "checks.sh: unknown check '$1'" >&2
    exit 2
    ;;
esac
exit $fail
