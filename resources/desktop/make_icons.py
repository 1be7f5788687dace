#!/usr/bin/python3
"""Draws the client's icons for the desktop's menus (hicolor theme) into resources/desktop/icons/:
the scalable SVG and PNGs of 48 and 256 pixels, from the same tile as the client's own app icon
(the image manifest's "shape:apptile-video" in the client's blue).

    make_icons.py [--icons <dir of @tabler/icons outline svgs>]

Needs the icon set (scripts/install-icons.sh) and rsvg-convert (librsvg2-bin). The outputs are
committed; the package installs them (cmake/VantoryPackage.cmake).
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), 'images'))
import render_images  # noqa: E402

APP_ID = 'com.borvath.VantoryClient'
GLYPH = 'video'
COLOUR = '#0079BC'
# The scalable icon's own size: hicolor's scalable folder takes any; the PNGs are drawn from it.
SVG_SIZE = 256
PNG_SIZES = (48, 256)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--icons', default=render_images.DEFAULT_ICONS)
    args = parser.parse_args()
    svg = render_images.apptile_svg(args.icons, GLYPH, SVG_SIZE, SVG_SIZE, COLOUR)
    scalable = os.path.join(HERE, 'icons', 'scalable', APP_ID + '.svg')
    os.makedirs(os.path.dirname(scalable), exist_ok=True)
    with open(scalable, 'w', encoding='utf-8') as f:
        f.write(svg + '\n')
    for size in PNG_SIZES:
        render_images.rasterise(svg, size, size, os.path.join(HERE, 'icons', '%dx%d' % (size, size), APP_ID + '.png'))


if __name__ == '__main__':
    main()
