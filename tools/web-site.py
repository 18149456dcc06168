#!/usr/bin/env python3
"""Makes the web site an app a phone installs and plays offline (tools/web.sh runs it):

    tools/web-site.py SITE ICONS     the manifest from ICONS/icons.json (the game's own icons,
                                     loglark --export-icons), the title screen's colours in
                                     index.html, then seals the site
    tools/web-site.py --seal SITE    seals the site again after a file of it changed

Sealing writes into sw.js the list of the site's files with the SHA-256 of each, and the
site's version: a digest of that list. The service worker caches exactly those files, each
checked against its digest, in a cache named by the version, so a new site replaces the old one
whole or not at all.
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import sys

MANIFEST = "manifest.webmanifest"
WORKER = "sw.js"
SITE_LINE = re.compile(r"^const SITE = .*;$", re.M)


def fail(message):
    sys.exit("web-site: " + message)


def site_files(site):
    """Every file of the site but the worker itself, as paths relative to the site."""
    out = []
    for folder, dirs, files in os.walk(site):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if rel != WORKER and not name.startswith("."):
                out.append(rel)
    return sorted(out)


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def seal(site):
    worker = os.path.join(site, WORKER)
    if not os.path.isfile(worker):
        fail(worker + " is missing")
    files = {rel: digest(os.path.join(site, rel)) for rel in site_files(site)}
    if "index.html" not in files:
        fail(site + " has no index.html")
    listing = "".join("%s %s\n" % (name, files[name]) for name in sorted(files))
    version = hashlib.sha256(listing.encode()).hexdigest()[:20]
    with open(worker, encoding="utf-8") as f:
        text = f.read()
    line = "const SITE = " + json.dumps({"version": version, "files": files}, sort_keys=True) + ";"
    if not SITE_LINE.search(text):
        fail(worker + " has no 'const SITE = ...;' line to fill")
    text = SITE_LINE.sub(lambda _: line, text, count=1)
    tmp = worker + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, worker)
    return version, len(files)


def make(site, icons_dir):
    with open(os.path.join(icons_dir, "icons.json"), encoding="utf-8") as f:
        icons = json.load(f)
    for icon in icons["icons"]:
        shutil.copyfile(os.path.join(icons_dir, icon["src"]), os.path.join(site, icon["src"]))
    for name in icons["pictures"].values():
        shutil.copyfile(os.path.join(icons_dir, name), os.path.join(site, name))
    manifest = {
        "id": "./",
        "name": "Loglark",
        "short_name": "Loglark",
        "description": "A one-finger endless runner: roll the line of logs so that the branches swing "
                       "out of the lark's way.",
        "lang": "en",
        "dir": "ltr",
        "categories": ["games"],
        # Opened from the home screen the game starts as a new visit would: no options of the
        # address (seed, autoplay ...) come with it.
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "landscape",
        "theme_color": icons["theme_color"],
        "background_color": icons["background_color"],
        "icons": icons["icons"],
    }
    with open(os.path.join(site, MANIFEST), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")
    index = os.path.join(site, "index.html")
    with open(index, encoding="utf-8") as f:
        html = f.read()
    html = html.replace("@THEME_COLOR@", icons["theme_color"]).replace("@BACKGROUND_COLOR@", icons["background_color"])
    with open(index, "w", encoding="utf-8") as f:
        f.write(html)
    css = os.path.join(site, "page.css")
    with open(css, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@THEME_COLOR@", icons["theme_color"]).replace("@BACKGROUND_COLOR@", icons["background_color"])
    with open(css, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seal", action="store_true", help="only seal the site again")
    parser.add_argument("site")
    parser.add_argument("icons", nargs="?")
    args = parser.parse_args()
    if not args.seal:
        if not args.icons:
            fail("the icons' folder is missing (loglark --export-icons makes it)")
        make(args.site, args.icons)
    version, count = seal(args.site)
    print("web site: version %s, %d files sealed into %s" % (version, count, WORKER))


if __name__ == "__main__":
    main()
