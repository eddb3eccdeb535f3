#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The live tests' pid namespace (in_own_pid_namespace) where Debian's package
# builders run the tests: as root in a chroot, whose / is no mount point. The
# program runs there as the namespace's first process, with that namespace's
# /proc. The test makes a chroot of its own (this system's /usr and /dev, a
# /proc) in a private mount namespace, unless it already runs in a chroot.
#   pid_namespace_in_chroot.sh <folder of in_own_pid_namespace>
# Exits 77 (a skip) where the kernel makes no mount namespace for it: as a
# user other than root (fakeroot's too).
set -eu
helper_dir=$(cd "$1" && pwd)
if ! unshare --mount --propagation unchanged true 2>/dev/null; then
    echo "skipped: cannot make a mount namespace (root needed)"
    exit 77
fi

# As the namespace's first process, the shell is 1 in its /proc as well.
first_process='read -r pid rest </proc/self/stat && echo "pid $$, in /proc $pid" && [ "$$" = 1 ] && [ "$pid" = 1 ]'

# / can be made private only where it is a mount point.
if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "in a chroot already"
    exec "$helper_dir/in_own_pid_namespace" sh -c "$first_process"
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir "$root/dev" "$root/proc" "$root/helper"
# The system's programs and libraries, as links (a merged /usr) or folders.
programs=
for folder in usr bin sbin lib lib32 lib64 libx32; do
    if [ -L "/$folder" ]; then
        ln -s "$(readlink "/$folder")" "$root/$folder"
    elif [ -d "/$folder" ]; then
        mkdir "$root/$folder"
        programs="$programs $folder"
    fi
done
# The mounts end with the mount namespace, when the command ends.
unshare --mount --propagation private sh -eu -c '
    root=$1 helper_dir=$2 first_process=$3 programs=$4
    for folder in $programs; do
        mount --bind "/$folder" "$root/$folder"
        mount -o remount,bind,ro "$root/$folder"
    done
    mount --rbind /dev "$root/dev"
    mount -t proc -o nosuid,nodev,noexec proc "$root/proc"
    mount --bind "$helper_dir" "$root/helper"
    chroot "$root" /helper/in_own_pid_namespace sh -c "$first_process"
' sh "$root" "$helper_dir" "$first_process" "$programs"
