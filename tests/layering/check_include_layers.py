#!/usr/bin/env python3
"""Reads every #include between the folders of the source tree and fails on any that runs against
the folder order: a folder may include its own files and those of folders below it, never those
of a folder above it. Folders on one level (the screens) may include each other, but not in a
cycle. A folder that has no place in the order fails too, so that a new folder is placed on
purpose rather than by whatever it happens to include. The screens' folder is ordered inside
too: its subfolders follow an order of their own, by the same rules. An include of a header that
the including folder is refused, although the order allows it, fails as well.

    check_include_layers.py SOURCE_ROOT             check, print every offending line
    check_include_layers.py SOURCE_ROOT --summary   also print the include lines per folder pair
"""

import argparse
import pathlib
import re
import sys

# Bottom first. Each entry is one level; the folders of a level are peers.
LAYERS = [
    ["foundation"],
    ["richtext"],
    ["model"],
    ["text"],
    ["platform"],
    ["contacts"],
    ["mail"],
    ["store"],
    ["sending"],
    ["app", "editor", "views"],
]

# Folders whose subfolders are ordered among themselves, bottom first. The shared widgets serve
# every screen; the workspace hosts the steps (compose, review, send) and the settings' widgets
# they borrow, so nothing it hosts may reach back up into it.
SUBLAYERS = {
    "views": [
        ["components"],
        ["compose", "contacts", "import", "review", "send", "settings"],
        ["workspace"],
    ],
}

# Headers some folders may not include although the order allows it: (folders, header, why). A
# folder is a top folder ('views') or an ordered subfolder ('views/compose').
CAMPAIGN_SCREENS = ("views/workspace", "views/compose", "views/review", "views/send")
# The contact library, the contact import and the settings reach the register through its
# document and the store's health through its own small face.
CONTACT_AND_SETTINGS_SCREENS = ("views/contacts", "views/import", "views/settings")
REFUSED = [
    (("app", "editor", "views"), "sending/SendEngine.h", "the screens reach sending through sending/SendingService.h"),
    (("app", "editor", "views"), "sending/SendRun.h", "the screens reach sending through sending/SendingService.h"),
    (("app", "editor", "views"), "sending/ScheduleCoordinator.h",
     "the screens schedule and cancel through sending/SendingService.h"),
    (CAMPAIGN_SCREENS, "store/CampaignStore.h", "a campaign's screens reach it through store/CampaignDocument.h"),
    (CAMPAIGN_SCREENS, "store/CampaignBinding.h", "a campaign's screens reach it through store/CampaignDocument.h"),
    (CONTACT_AND_SETTINGS_SCREENS, "store/CampaignStore.h",
     "the contact and settings screens reach the register through store/ContactLibraryDocument.h, "
     "a campaign through store/CampaignDocument.h and the store's health through store/StoreHealth.h"),
]

# Code some folders may not write although they may include its header: (folders, pattern, why).
# The review and send screens read the mail service's closings and permissions, but mail reaches
# the mail client only through the sending service.
REFUSED_CODE = [
    (("views/review", "views/send"), re.compile(r"(\.|->)send\("),
     "the review and send screens hand mail to the mail client through sending/SendingService.h"),
]

SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def level_of_folder(layers):
    levels = {}
    for level, folders in enumerate(layers):
        for folder in folders:
            levels[folder] = level
    return levels


def source_files(root):
    return sorted(p for p in root.rglob("*") if p.is_file() and p.suffix in SOURCE_SUFFIXES)


def included_folder(target, levels):
    """The folder an include names, or None when it names none of ours (a same-folder include
    written without its folder, or a generated header)."""
    first = target.split("/", 1)[0]
    return first if "/" in target and first in levels else None


def subfolder(parts, sublayers):
    """For a path inside a subfolder of a folder whose subfolders are ordered, that subfolder's
    name as 'folder/sub'; otherwise None (a file straight inside the folder answers only to the
    order of the folders)."""
    if parts[0] not in sublayers or len(parts) < 3:
        return None
    return f"{parts[0]}/{parts[1]}"


def sub_levels(sublayers):
    levels = {}
    for folder, layers in sublayers.items():
        for level, subs in enumerate(layers):
            for sub in subs:
                levels[f"{folder}/{sub}"] = level
    return levels


def find_cycle(edges):
    """One folder cycle among the peer edges as a list of folders, or None."""
    state = {}
    path = []

    def visit(node):
        state[node] = "open"
        path.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root, layers, sublayers=None):
    """Returns (problems, pair counts). Each problem is one printable line."""
    sublayers = SUBLAYERS if sublayers is None else sublayers
    levels = level_of_folder(layers)
    inner_levels = sub_levels(sublayers)
    problems = []
    pairs = {}
    peer_edges = {}
    for path in source_files(root):
        relative = path.relative_to(root)
        folder = relative.parts[0] if len(relative.parts) > 1 else None
        if folder is None:
            continue
        if folder not in levels:
            problems.append(f"{relative}: folder '{folder}' has no place in the layer order")
            continue
        inner = subfolder(relative.parts, sublayers)
        if inner is not None and inner not in inner_levels:
            problems.append(f"{relative}: folder '{inner}' has no place in the order of {folder}/")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            for folders, pattern, why in REFUSED_CODE:
                refused_in = folder if folder in folders else inner if inner in folders else None
                if refused_in and pattern.search(line):
                    problems.append(f"{relative}:{number}: {refused_in} calls '{pattern.search(line).group(0)}': {why}")
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            where = f"{relative}:{number}"
            for folders, header, why in REFUSED:
                refused_in = folder if folder in folders else inner if inner in folders else None
                if refused_in and target == header:
                    problems.append(f"{where}: {refused_in} includes {target}: {why}")
            if ".." in pathlib.PurePosixPath(target).parts:
                problems.append(f"{where}: '{target}' climbs out of its folder; name the folder instead")
                continue
            other = included_folder(target, levels)
            if other is None:
                continue
            if other == folder:
                if inner is not None:
                    check_inner(where, inner, target, sublayers, inner_levels, problems, peer_edges)
                continue
            pairs[(folder, other)] = pairs.get((folder, other), 0) + 1
            if levels[other] > levels[folder]:
                problems.append(f"{where}: {folder} includes {target}, but {other} is above {folder}")
            elif levels[other] == levels[folder]:
                peer_edges.setdefault(folder, set()).add(other)
    cycle = find_cycle(peer_edges)
    if cycle:
        problems.append("folder cycle: " + " -> ".join(cycle))
    return problems, pairs


def check_inner(where, inner, target, sublayers, inner_levels, problems, peer_edges):
    """One include between two subfolders of an ordered folder."""
    other = subfolder(pathlib.PurePosixPath(target).parts, sublayers)
    if other is None or other == inner or other not in inner_levels:
        return
    if inner_levels[other] > inner_levels[inner]:
        problems.append(f"{where}: {inner} includes {target}, but {other} is above {inner}")
    elif inner_levels[other] == inner_levels[inner]:
        peer_edges.setdefault(inner, set()).add(other)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", type=pathlib.Path, help="the source folder whose subfolders are the layers")
    parser.add_argument("--summary", action="store_true", help="print the include lines per folder pair")
    args = parser.parse_args()
    if not args.root.is_dir():
        print(f"not a folder: {args.root}", file=sys.stderr)
        return 2

    problems, pairs = check(args.root, LAYERS)
    if args.summary:
        for (source, target), count in sorted(pairs.items()):
            print(f"{source} -> {target}: {count}")
        print(f"include lines across folders: {sum(pairs.values())}")
    order = " -> ".join("/".join(folders) for folders in reversed(LAYERS))
    for folder, inner in SUBLAYERS.items():
        order += f"; inside {folder}: " + " -> ".join("/".join(subs) for subs in reversed(inner))
    if problems:
        for problem in problems:
            print(problem)
        print(f"{len(problems)} problem(s) with the folder order ({order})")
        return 1
    print(f"includes follow the folder order ({order})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
