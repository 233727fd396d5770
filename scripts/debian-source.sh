# Sourced by the scripts that build a library for Windows from Debian's own
# source package (build-wx-mingw.sh, build-pugixml-mingw.sh).
#
# debian_source_apt CACHE NAME sets the array apt_options to a private apt
# configuration under CACHE/apt whose only sources are the system's own
# "deb" entries turned into "deb-src" entries (one-line .list entries and
# deb822 .sources stanzas alike, with their options and keys), so the
# source comes from wherever this machine takes its packages. The system's
# configuration stays as it is. It fails, naming the files it read, when the
# system has no "deb" entry to take.
debian_source_apt() {
  local cache="$1" name="$2"
  local apt_dir="$cache/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources"
  rm -f "$apt_dir/sources/$name"-*

  local list="" parts=""
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  local read_files=() file
  [ -n "$list" ] && [ -f "$list" ] && read_files+=("$list")
  if [ -n "$parts" ] && [ -d "$parts" ]; then
    for file in "$parts"*.list "$parts"*.sources; do
      [ -f "$file" ] && read_files+=("$file")
    done
  fi

  local n=0
  for file in "${read_files[@]}"; do
    n=$((n + 1))
    case "$file" in
      *.sources)
        # deb822: stanzas apart by blank lines; a stanza whose Types hold
        # "deb" (and that is not disabled) is kept with "Types: deb-src".
        awk '
          function flush() {
            if (keep && !disabled && stanza != "") printf "%s\n", stanza
            stanza = ""; keep = 0; disabled = 0
          }
          /^[ \t]*#/ { next }
          /^[ \t]*$/ { flush(); next }
          /^Types:/ {
            n = split(substr($0, 7), types, /[ \t]+/)
            for (i = 1; i <= n; i++) if (types[i] == "deb") keep = 1
            stanza = stanza "Types: deb-src\n"
            next
          }
          /^Enabled:[ \t]*[Nn][Oo][ \t]*$/ { disabled = 1 }
          { stanza = stanza $0 "\n" }
          END { flush() }
        ' "$file" >"$apt_dir/sources/$name-$n.sources"
        ;;
      *)
        # One line per entry: "deb [options] uri suite components".
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >"$apt_dir/sources/$name-$n.list"
        ;;
    esac
  done
  if ! grep -qs '^\(Types: deb-src\|deb-src \)' "$apt_dir/sources"/*; then
    echo "$(basename "$0"): the system's package sources hold no \"deb\" entry to fetch Debian's source package" \
      "from (read: ${read_files[*]:-nothing}); configure apt's sources first" >&2
    return 1
  fi

  apt_options=(
    -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$apt_dir/sources"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o Debug::NoLocking=1
    -o APT::Sandbox::User=root
  )
  apt-get "${apt_options[@]}" update -qq >&2
}
