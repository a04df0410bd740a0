# Sourced by the scripts that fetch from Debian with an apt world of their own
# (tools/make-armel-sysroot.sh, tools/make-web-sources.sh): sets `mirror` and
# `security_mirror` to the archives this machine's apt sources name, the first
# that serves a release suite and the first that serves a -security suite
# ("" when there is none). One-line (.list) and deb822 (.sources) files both
# count. TESSEL_DEBIAN_MIRROR and TESSEL_DEBIAN_SECURITY_MIRROR override them.
apt_sources() {
  local SL SP f
  eval "$(apt-config shell SL Dir::Etc::sourcelist/f SP Dir::Etc::sourceparts/d)"
  for f in "$SL" "$SP"*.list; do
    [ -r "$f" ] || continue
    awk '$1 == "deb" { sub(/^deb +(\[[^]]*\] +)?/, ""); print $1, $2 }' "$f"
  done
  for f in "$SP"*.sources; do
    [ -r "$f" ] || continue
    awk '
      function flush(  i, j) {
        if (deb && enabled) for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print uri[i], suite[j]
        deb = 0; enabled = 1; nu = 0; ns = 0
      }
      BEGIN { enabled = 1 }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
      tolower($1) == "enabled:" { enabled = (tolower($2) != "no") }
      tolower($1) == "uris:" { for (i = 2; i <= NF; i++) uri[++nu] = $i }
      tolower($1) == "suites:" { for (i = 2; i <= NF; i++) suite[++ns] = $i }
      END { flush() }' "$f"
  done
}
sources="$(apt_sources)"
mirror="${TESSEL_DEBIAN_MIRROR:-$(awk '$2 ~ /^[a-z]+(-updates)?$/ { print $1; exit }' <<<"$sources")}"
security_mirror="${TESSEL_DEBIAN_SECURITY_MIRROR:-$(awk '$2 ~ /-security$/ { print $1; exit }' <<<"$sources")}"
mirror="${mirror%/}"
security_mirror="${security_mirror%/}"
