#!/usr/bin/python3
"""Draws the icons of the items placed on an e-map, at 1x and 2x, and lists them in images.qrc.

    make_emap_icons.py

Every image is drawn here as SVG and rasterised with rsvg-convert (librsvg2-bin):
resources/images/skin/<1x|2x>/Emap/<A|B>/icon_emap_<kind>[<direction>][<state>].png, with "A"
the small set (22 px) and "B" the normal set (32 px), plus icon_emap_disconnected.png, the mark
drawn over the icon of an offline device. An icon is a round badge whose fill tells the state
(blue usable, grey "_unlink", amber ring "_selected", red "_alert") holding a white sign of the
kind; a camera's sign has a lens cone pointing to one of eight directions. The images keep
their place in images.qrc when render_images.py rewrites it (files it does not draw stay
listed while they exist); run this again after a change here.
"""
import math
import os
import re
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

SIZES = {'A': 22, 'B': 32}
MARK = {'A': 11, 'B': 14}
# Directions 0 to 7, as the angle (degrees, counter-clockwise from east) the lens points to.
DIRECTIONS = [('_west', 180), ('_west_north', 135), ('_north', 90), ('_east_north', 45), ('_east', 0),
              ('_east_south', -45), ('_south', -90), ('_west_south', -135)]
STATES = {
    '': ('#1E88E5', '#FFFFFF', None),
    '_unlink': ('#8C9296', '#E4E7E9', None),
    '_selected': ('#1E88E5', '#FFFFFF', '#FFB300'),
    '_alert': ('#E53935', '#FFFFFF', '#FFEB3B'),
}


# Each sign is drawn on a 24-unit square centred at (12, 12) in the colour c.
def sign_cam(c, angle=None):
    body = '<rect x="5" y="9" width="9" height="6" rx="1.2" fill="%s"/>' % c
    lens = '<path d="M14 12 L19.5 8.2 L19.5 15.8 Z" fill="%s"/>' % c
    if angle is None:
        return '<g>%s%s</g>' % (body, lens)
    # The sign points east; turned so that the lens points to the direction.
    return '<g transform="rotate(%d 12 12)">%s%s</g>' % (-angle, body, lens)


def sign_fisheye(c):
    return ('<circle cx="12" cy="12" r="6.5" fill="none" stroke="%s" stroke-width="1.8"/>'
            '<circle cx="12" cy="12" r="3" fill="%s"/>' % (c, c))


def sign_intercom(c):
    return ('<rect x="7.5" y="5" width="9" height="14" rx="1.5" fill="none" stroke="%s" stroke-width="1.6"/>'
            '<circle cx="12" cy="9" r="1.6" fill="%s"/><rect x="9.5" y="13" width="5" height="1.4" fill="%s"/>'
            '<rect x="9.5" y="15.4" width="5" height="1.4" fill="%s"/>' % (c, c, c, c))


def sign_port(c, out):
    # A square socket with an arrow going in (input) or out (output).
    arrow = ('M12 5 L12 12 M9 9 L12 12 L15 9' if not out else 'M12 12 L12 5 M9 8 L12 5 L15 8')
    return ('<rect x="7" y="12" width="10" height="7" rx="1" fill="none" stroke="%s" stroke-width="1.6"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (c, arrow, c))


def sign_door(c):
    return ('<path d="M7.5 19 V5.5 H16.5 V19" fill="none" stroke="%s" stroke-width="1.6"/>'
            '<path d="M7.5 5.5 L14 7 V19.5 L7.5 19 Z" fill="%s"/>' % (c, c))


def sign_iomodule(c):
    pins = ''.join('<rect x="%.1f" y="5" width="1.6" height="3" fill="%s"/>'
                   '<rect x="%.1f" y="16" width="1.6" height="3" fill="%s"/>' % (x, c, x, c)
                   for x in (8.2, 11.2, 14.2))
    return '<rect x="6.5" y="8" width="11" height="8" rx="1" fill="%s"/>%s' % (c, pins)


def sign_map(c):
    return ('<path d="M5 7.5 L9.5 6 L14.5 7.5 L19 6 V16.5 L14.5 18 L9.5 16.5 L5 18 Z" fill="none" '
            'stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>'
            '<path d="M9.5 6 V16.5 M14.5 7.5 V18" stroke="%s" stroke-width="1.3"/>' % (c, c))


def sign_pos(c):
    return ('<rect x="6" y="11" width="12" height="7.5" rx="1" fill="%s"/>'
            '<rect x="8.5" y="5.5" width="7" height="4" rx="0.8" fill="none" stroke="%s" stroke-width="1.4"/>'
            % (c, c))


def sign_speaker(c):
    return ('<path d="M6 10 H9 L13 6.5 V17.5 L9 14 H6 Z" fill="%s"/>'
            '<path d="M15.5 9.5 Q17.5 12 15.5 14.5" fill="none" stroke="%s" stroke-width="1.5" '
            'stroke-linecap="round"/>' % (c, c))


def sign_speakergrp(c):
    return ('<path d="M4.5 10.5 H7 L10 8 V16 L7 13.5 H4.5 Z" fill="%s"/>'
            '<path d="M12 9 H14.5 L18 6 V18 L14.5 15 H12 Z" fill="%s"/>' % (c, c))


KINDS = {
    'fisheye': sign_fisheye,
    'intercom': sign_intercom,
    'di_port': lambda c: sign_port(c, False),
    'do_port': lambda c: sign_port(c, True),
    'door': sign_door,
    'iomodule': sign_iomodule,
    'map': sign_map,
    'pos': sign_pos,
    'speaker': sign_speaker,
    'speakergrp': sign_speakergrp,
}


def badge(size, state, sign):
    fill, ink, ring = STATES[state]
    body = '<circle cx="12" cy="12" r="10.2" fill="%s" stroke="#FFFFFF" stroke-width="1.2"/>' % fill
    if ring:
        body = ('<circle cx="12" cy="12" r="11.2" fill="%s"/>' % ring +
                '<circle cx="12" cy="12" r="9.4" fill="%s"/>' % fill)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 24 24">%s%s</svg>'
            % (size, size, body, sign(ink)))


def mark(size):
    # A red disc with a white cross, drawn over the icon of an offline device.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 24 24">'
            '<circle cx="12" cy="12" r="11" fill="#FA4B4B" stroke="#FFFFFF" stroke-width="2"/>'
            '<path d="M8 8 L16 16 M16 8 L8 16" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>'
            '</svg>' % (size, size))


def images():
    # (name, svg builder taking the 1x size) for each size letter.
    for name, sign in sorted(KINDS.items()):
        for state in STATES:
            if name == 'map' and state == '_unlink':
                continue
            yield name + state, (lambda s, st=state, sg=sign: badge(s, st, sg))
    for state in STATES:
        yield 'cam' + state, (lambda s, st=state: badge(s, st, lambda c: sign_cam(c)))
        for suffix, angle in DIRECTIONS:
            yield 'cam' + suffix + state, (lambda s, st=state, a=angle: badge(s, st, lambda c: sign_cam(c, a)))


def rasterise(svg, px, out):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(['rsvg-convert', '-w', str(px), '-h', str(px), '-f', 'png', '-o', out],
                   input=svg.encode('utf-8'), check=True)


def main():
    files = []
    for letter, size in SIZES.items():
        entries = [(name, build(size)) for name, build in images()]
        entries.append(('disconnected', mark(MARK[letter])))
        for scale in (1, 2):
            for name, svg in entries:
                px = (MARK[letter] if name == 'disconnected' else size) * scale
                rel = 'skin/%dx/Emap/%s/icon_emap_%s.png' % (scale, letter, name)
                rasterise(svg, px, os.path.join(HERE, rel))
                files.append(rel)
    qrc_path = os.path.join(ROOT, 'images.qrc')
    with open(qrc_path, encoding='utf-8') as f:
        listed = re.findall(r'<file alias="([^"]+)">images/([^<]+)</file>', f.read())
    aliases = set(listed)
    aliases.update((rel, rel) for rel in files)
    # A 2x image is listed a second time with "@2x", as render_images.py lists its own.
    aliases.update((rel.replace('.png', '@2x.png'), rel) for rel in files if '/2x/' in rel)
    qrc = ['<RCC>', '    <qresource prefix="/">']
    qrc += ['        <file alias="%s">images/%s</file>' % (alias, rel) for alias, rel in sorted(aliases)]
    qrc += ['    </qresource>', '</RCC>', '']
    with open(qrc_path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(qrc))
    print('make_emap_icons: %d files' % len(files))


if __name__ == '__main__':
    main()
