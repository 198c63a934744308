# Sourced by the build scripts: Debian source packages, fetched with a
# private apt configuration under $deps/apt, so the system's apt sources and
# state stay as they are. The caller sets `deps` (its dependency folder) and
# defines `log` and `die`; `fetch_source PACKAGE` then unpacks (once) the
# source of binary package PACKAGE under $deps/src and sets `fetched_dir`.

# The deb-src entries mirror the system's own Debian entries (same URIs,
# suites, components and keyring), read from the deb822 .sources files or the
# one-line lists.
write_private_sources() {
    /usr/bin/python3 - "$1" <<'EOF'
import glob, os, re, sys

codename = ""
with open("/etc/os-release") as f:
    for line in f:
        if line.startswith("VERSION_CODENAME="):
            codename = line.split("=", 1)[1].strip().strip('"')
if not codename:
    sys.exit("no VERSION_CODENAME in /etc/os-release")

def ours(suites):
    return any(s == codename or s.startswith(codename + "-") for s in suites)

entries = []  # (uris, suites, components, signed_by)

def deb822(path):
    with open(path) as f:
        text = f.read()
    for block in re.split(r"\n\s*\n", text):
        fields, key = {}, None
        for line in block.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0] in " \t" and key:
                fields[key] += "\n" + line.strip()
                continue
            key, _, value = line.partition(":")
            key = key.strip().lower()
            fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        if fields.get("enabled", "yes").lower() == "no":
            continue
        suites = fields.get("suites", "").split()
        if ours(suites):
            entries.append((fields["uris"].split(), suites,
                            fields.get("components", "").split(),
                            fields.get("signed-by", "")))

def oneline(path):
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            m = re.match(r"deb\s+(?:\[([^\]]*)\]\s+)?(\S+)\s+(\S+)\s*(.*)", line)
            if not m:
                continue
            options, uri, suite, comps = m.groups()
            signed_by = ""
            for opt in (options or "").split():
                if opt.startswith("signed-by="):
                    signed_by = opt.split("=", 1)[1]
            if ours([suite]):
                entries.append(([uri], [suite], comps.split(), signed_by))

for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    deb822(path)
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    if os.path.exists(path):
        oneline(path)
if not entries:
    sys.exit("no Debian '%s' entry in the system's apt sources" % codename)

with open(sys.argv[1], "w") as out:
    for uris, suites, comps, signed_by in entries:
        out.write("Types: deb-src\n")
        out.write("URIs: %s\n" % " ".join(uris))
        out.write("Suites: %s\n" % " ".join(suites))
        out.write("Components: %s\n" % " ".join(comps))
        if signed_by:
            out.write("Signed-By: %s\n" % signed_by.replace("\n", "\n "))
        out.write("\n")
EOF
}

# "SOURCE VERSION" of the Debian source package that binary package $1 is
# built from: the installed version, or else the one apt would install.
source_of() {
    local info
    info=$(dpkg-query -W -f='${db:Status-Status} ${source:Package} ${source:Version}' "$1" 2>/dev/null || true)
    if [[ $info == installed\ * ]]; then
        echo "${info#installed }"
        return
    fi
    apt-cache show --no-all-versions "$1" 2>/dev/null | awk '
        /^Package:/ { pkg = $2 }
        /^Version:/ { ver = $2 }
        /^Source:/  { src = $2; if ($3 ~ /^\(/) { sver = $3; gsub(/[()]/, "", sver) } }
        END { if (!pkg) exit 1; print (src ? src : pkg), (sver ? sver : ver) }'
}

apt_dir=$deps/apt
apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/etc/debian-src.sources"
    -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::Cache::archives=$apt_dir/cache/archives"
    -o "Dir::Cache::pkgcache="
    -o "Dir::Cache::srcpkgcache="
)
# The downloads land in a private folder that apt's unprivileged download
# user may not be able to reach: keep them as the calling user.
[[ $(id -u) -eq 0 ]] && apt_opts+=(-o "APT::Sandbox::User=root")
private_lists_fresh=0

private_apt_update() {
    mkdir -p "$apt_dir/etc" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    write_private_sources "$apt_dir/etc/debian-src.sources"
    apt-get "${apt_opts[@]}" update -q
    private_lists_fresh=1
}

# Unpacks (once) the Debian source of binary package $1 under $deps/src and
# sets fetched_dir to it.
fetch_source() {
    local name version upstream dir
    read -r name version < <(source_of "$1") ||
        die "cannot tell which version of $1 Debian offers (run apt-get update?)"
    upstream=${version#*:}
    upstream=${upstream%-*}
    dir=$deps/src/$name-$upstream
    if [[ ! -f $dir/.extracted-$version ]]; then
        log "fetching Debian's $name $version source package"
        mkdir -p "$deps/src"
        rm -rf "$dir" "$deps/src/${name}_"*
        [[ -d $apt_dir/lists && $private_lists_fresh -eq 0 ]] || private_apt_update
        if ! (cd "$deps/src" && apt-get "${apt_opts[@]}" source -q --only-source "$name=$version"); then
            [[ $private_lists_fresh -eq 0 ]] || die "apt-get source $name=$version failed"
            private_apt_update
            (cd "$deps/src" && apt-get "${apt_opts[@]}" source -q --only-source "$name=$version") ||
                die "apt-get source $name=$version failed"
        fi
        [[ -d $dir ]] || die "apt-get source did not unpack $dir"
        touch "$dir/.extracted-$version"
    fi
    fetched_dir=$dir
}

