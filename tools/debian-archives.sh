# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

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

# Stops the script named $1 where there is no archive to fetch from, or no
# key to check it with.
need_archive() {
  if [ -z "$mirror" ]; then
    echo "$1: this machine's apt sources name no Debian archive; set TESSEL_DEBIAN_MIRROR to one" >&2
    exit 1
  fi
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  [ -r "$keyring" ] || { echo "$1: missing $keyring (Debian's debian-archive-keyring)" >&2; exit 1; }
}

# An apt world of its own under the folder $1: its own sources list (the lines
# on standard input), package lists, status and cache, so the host's dpkg and
# apt state stay untouched. The host's apt.conf.d is read before these options
# apply, so its network settings (proxies, date checks) still hold. Sets
# `apt_options` for apt-get and apt-cache; a sources list that changed drops
# the mark ($1/state/updated) that the lists were fetched for it.
own_apt() {
  local dir="$1"
  mkdir -p "$dir"/etc/{sources.list.d,preferences.d,trusted.gpg.d} \
           "$dir"/state/lists/partial "$dir"/cache/archives/partial
  touch "$dir/state/status"  # nothing is installed in this package world
  cat > "$dir/etc/sources.list.new"
  if ! cmp -s "$dir/etc/sources.list.new" "$dir/etc/sources.list"; then
    mv "$dir/etc/sources.list.new" "$dir/etc/sources.list"
    rm -f "$dir/state/updated"
  else
    rm "$dir/etc/sources.list.new"
  fi
  apt_options=(
    -o "Dir::Etc=$dir/etc"
    -o "Dir::State=$dir/state"
    -o "Dir::State::status=$dir/state/status"
    -o "Dir::Cache=$dir/cache"
    -o "Dir::Cache::pkgcache=$dir/cache/pkgcache.bin"
    -o "Dir::Cache::srcpkgcache=$dir/cache/srcpkgcache.bin"
    -o "Acquire::Languages=none"
  )
  # apt drops to its own user for downloads, which cannot write into a folder
  # that root made here.
  [ "$(id -u)" -ne 0 ] || apt_options+=(-o "APT::Sandbox::User=root")
}
