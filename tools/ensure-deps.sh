# Sourced by run.sh and test.sh: makes sure the build tools are installed.
# As root on Debian it installs what is missing; otherwise it names it.

pw_missing_packages() {
  local missing=()
  command -v cmake >/dev/null 2>&1 || missing+=(cmake)
  command -v ninja >/dev/null 2>&1 || missing+=(ninja-build)
  command -v g++ >/dev/null 2>&1 || missing+=(g++)
  for pkg in "$@"; do
    case "$pkg" in
      gtest) [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev) ;;
      gmock) [ -f /usr/include/gmock/gmock.h ] || missing+=(libgmock-dev) ;;
      tmux) command -v tmux >/dev/null 2>&1 || missing+=(tmux) ;;
      latex) command -v latex >/dev/null 2>&1 || missing+=(texlive-latex-base) ;;
      latexmk) command -v latexmk >/dev/null 2>&1 || missing+=(latexmk) ;;
      pdftotext) command -v pdftotext >/dev/null 2>&1 || missing+=(poppler-utils) ;;
      hunspell) command -v hunspell >/dev/null 2>&1 || missing+=(hunspell) ;;
      hunspell-en-us) [ -f /usr/share/hunspell/en_US.dic ] || missing+=(hunspell-en-us) ;;
      utf8proc) [ -f /usr/include/utf8proc.h ] || missing+=(libutf8proc-dev) ;;
      tinfo) [ -f /usr/include/term.h ] || missing+=(libncurses-dev) ;;
      acl) command -v setfacl >/dev/null 2>&1 || missing+=(acl) ;;
      dpkg-shlibdeps) command -v dpkg-shlibdeps >/dev/null 2>&1 || missing+=(dpkg-dev) ;;
      groff) command -v groff >/dev/null 2>&1 || missing+=(groff-base) ;;
      locales) [ -d /usr/share/i18n/locales ] || missing+=(locales) ;;
      *) command -v "$pkg" >/dev/null 2>&1 || missing+=("$pkg") ;;
    esac
  done
  echo "${missing[@]}"
}

pw_ensure_deps() {
  local missing
  missing=$(pw_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Penwright needs these packages, which are missing: $missing" >&2
    echo "Install them, for example: sudo apt-get install $missing" >&2
    exit 1
  fi
}
