#!/usr/bin/python3
"""Renders the client's images from resources/images/manifest.txt at 1x and 2x.

    render_images.py [--icons <dir of @tabler/icons outline svgs>] [--only <resource path regex>]

Icons come from the open icon set @tabler/icons (MIT), installed by scripts/install-icons.sh;
colour blocks (shape:fill, shape:swatch, shape:cap-<left|right>), app icons on coloured tiles,
keyboard keys, frames, shadows
(strips and nine-slice boxes), spinners, sort carets and the mouse cursors (PTZ directions,
absolute position, cross, blank) are drawn here at the exact sizes the manifest gives. The PNGs
land below resources/images/ (the resource path with the scale folder) and the resource list
resources/images.qrc is rewritten. Needs rsvg-convert (librsvg2-bin) and, for the animated
spinners, ImageMagick's convert. An image whose icon is shape:drawn is drawn by hand: its source is
resources/images/src/<folder>/<name>.svg, rendered here as scripts/render-icons.sh renders it.
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEFAULT_ICONS = os.path.join(os.environ.get('XDG_CACHE_HOME', os.path.expanduser('~/.cache')),
                             'vantory-icons/node_modules/@tabler/icons/icons/outline')


def icon_svg(icons, name, colour):
    with open(os.path.join(icons, name + '.svg'), encoding='utf-8') as f:
        svg = f.read()
    return svg.replace('currentColor', colour)


def frame_svg(w, h, colour):
    # A nine-slice frame: 1-pixel border, 3-pixel corner radius, light fill.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect x="0.5" y="0.5" width="%d" height="%d" rx="3" fill="#FFFFFF" stroke="%s"/></svg>'
            % (w, h, w, h, w - 1, h - 1, colour))


def fill_svg(w, h, colour):
    # A plain colour block, drawn stretched into a cell.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect width="%d" height="%d" fill="%s"/></svg>' % (w, h, w, h, w, h, colour))


def swatch_svg(w, h, colour):
    # A colour square with rounded corners, inset by a sixth of the image on every side.
    m = w / 6.0
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="%s"/></svg>'
            % (w, h, w, h, m, m, w - 2 * m, h - 2 * m, m / 2, colour))


def cap_svg(w, h, colour, side):
    # One rounded end of a bar: a rectangle twice as wide, clipped to the image, rounded on one side.
    x = 0 if side == 'left' else -w
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect x="%d" y="0" width="%d" height="%d" rx="%.2f" fill="%s"/></svg>'
            % (w, h, w, h, x, 2 * w, h, h / 8.0, colour))


def shadow_svg(w, h, side):
    # A shadow strip fading away from the window edge.
    x1, y1, x2, y2 = {'top': (0, 1, 0, 0), 'bottom': (0, 0, 0, 1), 'left': (1, 0, 0, 0),
                      'right': (0, 0, 1, 0)}[side]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs><linearGradient id="g" x1="%d" y1="%d" x2="%d" y2="%d">'
            '<stop offset="0" stop-color="#000000" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0"/></linearGradient></defs>'
            '<rect width="%d" height="%d" fill="url(#g)"/></svg>' % (w, h, w, h, x1, y1, x2, y2, w, h))


def box_shadow_svg(w, h, left, top, right, bottom, scale):
    # A nine-slice drop shadow: a box inset by the shadow's extents on each side, blurred so that
    # the shadow fades out towards the image border. Extents are in 1x pixels.
    l, t, r, b = (v * scale for v in (left, top, right, bottom))
    blur = max(1.0, min(l, t, r, b) / 2.0)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs><filter id="f" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%.2f"/></filter></defs>'
            '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="#000000" fill-opacity="0.30" '
            'filter="url(#f)"/></svg>' % (w, h, w, h, blur, l, t, w - l - r, h - t - b, 2 * scale))


def caret_svg(w, h, colour, direction):
    # A filled triangle filling its square: the sort arrows of table headers, and the arrow of
    # a folded group.
    points = {'up': '0,5 3,1 6,5', 'down': '0,1 3,5 6,1', 'right': '1,0 5,3 1,6'}[direction]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 6 6">'
            '<polygon points="%s" fill="%s"/></svg>' % (w, h, points, colour))


def spinner_svg(w, h, colour, step, steps):
    # Twelve spokes; the lit spoke moves one place per frame.
    parts = []
    for i in range(12):
        opacity = 0.15 + 0.85 * (((i - step * 12 // steps) % 12) / 11.0)
        parts.append('<rect x="11" y="2" width="2" height="6" rx="1" fill="%s" fill-opacity="%.2f" '
                     'transform="rotate(%d 12 12)"/>' % (colour, opacity, i * 30))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 24 24">%s</svg>'
            % (w, h, ''.join(parts)))


# Mouse cursors: drawn in a 47-unit square whose centre pixel (23, 23) is the hot spot the cursor
# manager gives every image cursor; a dark outline keeps them visible on bright video.
CURSOR_OUTLINE = '#1E2226'


def cursor_svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 47 47">%s</svg>'
            % (w, h, body))


def ptz_direction_svg(w, h, colour, direction):
    # Direction n of the 32-point compass of the PTZ control: (n - 1) x 11.25 degrees from the
    # positive x axis towards the positive y axis (clockwise on screen).
    arrow = ('<path d="M44 23.5 L33 14.5 L33 20.5 L27 20.5 L27 26.5 L33 26.5 L33 32.5 Z" fill="%s" '
             'stroke="%s" stroke-width="1.5" stroke-linejoin="round" transform="rotate(%.2f 23.5 23.5)"/>'
             % (colour, CURSOR_OUTLINE, (direction - 1) * 11.25))
    dot = '<circle cx="23.5" cy="23.5" r="3" fill="%s" stroke="%s" stroke-width="1.5"/>' % (colour, CURSOR_OUTLINE)
    return cursor_svg(w, h, arrow + dot)


def ptz_absolute_svg(w, h, colour):
    # A target: ring and cross hairs around the hot spot.
    parts = []
    for stroke, width in ((CURSOR_OUTLINE, 4.5), (colour, 2)):
        parts.append('<circle cx="23.5" cy="23.5" r="10" fill="none" stroke="%s" stroke-width="%s"/>'
                     '<path d="M23.5 6 V17 M23.5 30 V41 M6 23.5 H17 M30 23.5 H41" stroke="%s" '
                     'stroke-width="%s" stroke-linecap="round"/>' % (stroke, width, stroke, width))
    return cursor_svg(w, h, ''.join(parts))


def cross_svg(w, h, colour):
    # A plain cross centred on the hot spot.
    parts = []
    for stroke, width in ((CURSOR_OUTLINE, 4.5), (colour, 2)):
        parts.append('<path d="M23.5 8 V39 M8 23.5 H39" stroke="%s" stroke-width="%s" '
                     'stroke-linecap="round"/>' % (stroke, width))
    return cursor_svg(w, h, ''.join(parts))


def keycap_svg(w, h, colour):
    # A key of the on-screen keyboard, for a 3-pixel nine-slice: rounded, filled, a soft edge.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect x="0.5" y="0.5" width="%d" height="%d" rx="2.5" fill="%s" stroke="#000000" '
            'stroke-opacity="0.28"/></svg>' % (w, h, w, h, w - 1, h - 1, colour))


def apptile_svg(icons, name, w, h, colour):
    # An app icon: the outline icon in white, centred on a rounded tile of the app family's colour.
    # The tile leaves a sixteenth of the image free on every side; the icon takes 60% of it, or 70%
    # with a heavier line below 24 pixels so that the smallest sizes stay legible.
    with open(os.path.join(icons, name + '.svg'), encoding='utf-8') as f:
        svg = f.read().replace('currentColor', '#FFFFFF')
    inner = svg[svg.index('>', svg.index('<svg')) + 1:svg.rindex('</svg>')]
    m = w / 16.0
    tile = w - 2 * m
    small = w < 24
    glyph = tile * (0.7 if small else 0.6)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.18"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0.12"/></linearGradient></defs>'
            '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="%s"/>'
            '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="url(#g)"/>'
            '<g transform="translate(%.2f %.2f) scale(%.4f)" fill="none" stroke="#FFFFFF" stroke-width="%s" '
            'stroke-linecap="round" stroke-linejoin="round">%s</g></svg>'
            % (w, h, w, h, m, m, tile, tile, tile * 0.22, colour, m, m, tile, tile, tile * 0.22,
               (w - glyph) / 2, (h - glyph) / 2, glyph / 24.0, 2.25 if small else 2, inner))


# The cells of the layout types, [column, row, width, height] in grid units, as the layout
# helpers place them; the square grids are n x n single cells.
_LAYOUT_CELLS = {
    '6': [[0, 0, 2, 2], [2, 0, 1, 1], [2, 1, 1, 1], [0, 2, 1, 1], [1, 2, 1, 1], [2, 2, 1, 1]],
    '6_lmx': [[c, r, 1, 1] for r in range(2) for c in range(3)],
    '10': [[0, 0, 2, 2], [2, 0, 2, 2]] + [[c, r, 1, 1] for r in (2, 3) for c in range(4)],
    '13': [[0, 0, 1, 1], [1, 0, 1, 1], [2, 0, 1, 1], [3, 0, 1, 1], [0, 1, 1, 1], [0, 2, 1, 1], [1, 1, 2, 2],
           [3, 1, 1, 1], [3, 2, 1, 1], [0, 3, 1, 1], [1, 3, 1, 1], [2, 3, 1, 1], [3, 3, 1, 1]],
    '13_b': [[0, 0, 2, 2], [2, 0, 1, 1], [3, 0, 1, 1], [2, 1, 1, 1], [3, 1, 1, 1]] +
            [[c, r, 1, 1] for r in (2, 3) for c in range(4)],
}


def layout_grid_svg(w, h, colour, kind):
    # A layout type's indicator: its cells as filled blocks with thin gaps, in a square inset by
    # an eighth of the image.
    cells = _LAYOUT_CELLS.get(kind)
    if cells is None:
        n = int(round(int(kind) ** 0.5))
        cells = [[c, r, 1, 1] for r in range(n) for c in range(n)]
    columns = max(c[0] + c[2] for c in cells)
    rows = max(c[1] + c[3] for c in cells)
    m = w / 8.0
    uw, uh = (w - 2 * m) / columns, (h - 2 * m) / rows
    gap = max(0.5, w / 28.0) if columns < 8 else w / 56.0
    blocks = ''.join('<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="%s"/>'
                     % (m + c * uw + gap / 2, m + r * uh + gap / 2, cw * uw - gap, ch * uh - gap,
                        min(uw, uh) * 0.12, colour) for c, r, cw, ch in cells)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (w, h, w, h, blocks))


def glow_svg(w, h, colour):
    # A soft halo: the colour fading out from the centre to the edges.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs><radialGradient id="g" cx="50%%" cy="50%%" r="50%%">'
            '<stop offset="0" stop-color="%s" stop-opacity="0.9"/>'
            '<stop offset="0.6" stop-color="%s" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>'
            '<rect width="%d" height="%d" fill="url(#g)"/></svg>' % (w, h, w, h, colour, colour, colour, w, h))


def badge_svg(w, h, colour, text):
    # A count badge: a rounded pill of the colour with a thin white rim and the text in bold white,
    # sized to stay legible at the badge's height (a third smaller for three characters).
    size = h * (0.58 if len(text) < 3 else 0.5)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="%s" stroke="#FFFFFF" '
            'stroke-width="%.2f"/>'
            '<text x="%.2f" y="%.2f" font-family="DejaVu Sans" font-weight="bold" font-size="%.2f" '
            'fill="#FFFFFF" text-anchor="middle">%s</text></svg>'
            % (w, h, w, h, h * 0.04 + 0.5, h * 0.04 + 0.5, w - h * 0.08 - 1, h - h * 0.08 - 1, (h - 1) / 2.0,
               colour, max(1.0, h * 0.08), w / 2.0, h / 2.0 + size * 0.36, size, text))


def ratio_svg(w, h, colour, text):
    # A zoom factor ("x1.3"): bold white text on a rounded plate of the colour.
    size = h * 0.62
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect x="0" y="0" width="%d" height="%d" rx="%.2f" fill="%s" fill-opacity="0.7"/>'
            '<text x="%.2f" y="%.2f" font-family="DejaVu Sans" font-weight="bold" font-size="%.2f" '
            'fill="#FFFFFF" text-anchor="middle">x%s</text></svg>'
            % (w, h, w, h, w, h, h / 4.0, colour, w / 2.0, h / 2.0 + size * 0.36, size, text))


def glyph_svg(w, h, colour, text):
    # Image text of the taskbar's resource monitor (digits, units, "CPU"): bold text of the colour
    # filling the image's height, centred (condensed for more than one character); "." is the
    # decimal point, a square dot on the baseline.
    if text == '.':
        side = max(1.0, w * 0.8)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" fill="%s"/></svg>'
                % (w, h, w, h, (w - side) / 2.0, h * 0.84 - side, side, side, colour))
    # A single digit takes the full-width face, so that a row of them reads as one number.
    family, size = ('DejaVu Sans', h * 0.95) if len(text) == 1 else ('DejaVu Sans Condensed', h * 0.9)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<text x="%.2f" y="%.2f" font-family="%s" font-weight="bold" '
            'font-size="%.2f" fill="%s" text-anchor="middle">%s</text></svg>'
            % (w, h, w, h, w / 2.0, h * 0.84, family, size, colour, text))


def bar_svg(w, h, colour):
    # A level bar's fill or track: a block two thirds of the image high, centred vertically.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect x="0" y="%.2f" width="%d" height="%.2f" fill="%s"/></svg>'
            % (w, h, w, h, h / 6.0, w, h * 2 / 3.0, colour))


def disc_svg(w, h, colour):
    # A round pad: a light disc with a one-pixel rim of the colour.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" fill="#F7F8F9" stroke="%s"/></svg>'
            % (w, h, w, h, w / 2.0, h / 2.0, w / 2.0 - 0.5, h / 2.0 - 0.5, colour))


def tuner_svg(w, h, colour):
    # A play-position handle: a line across the middle row with a triangle at each end.
    t = h / 2.0
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect x="0" y="%.2f" width="%d" height="%.2f" fill="%s"/>'
            '<polygon points="0,0 %.2f,%.2f 0,%d" fill="%s"/>'
            '<polygon points="%d,0 %.2f,%.2f %d,%d" fill="%s"/></svg>'
            % (w, h, w, h, t - h / 14.0, w, h / 7.0, colour, t, t, h, colour, w, w - t, t, w, h, colour))


def zoom_half_svg(w, h, colour, sign):
    # One zoom half of the round PTZ pad: a thin half ring and the sign in its outer part, clear
    # of the home button that covers the pad's centre ("minus" the left half, "plus" the right).
    left = sign == 'minus'
    r = min(w, h / 2.0) - 1
    cx = w - 0.5 if left else 0.5
    gx = w * 0.28 if left else w * 0.72
    arc = ('M %.2f %.2f A %.2f %.2f 0 0 %d %.2f %.2f'
           % (cx, h / 2.0 - r, r, r, 0 if left else 1, cx, h / 2.0 + r))
    glyph = '<path d="M %.2f %.2f H %.2f"/>' % (gx - w * 0.18, h / 2.0, gx + w * 0.18)
    if not left:
        glyph += '<path d="M %.2f %.2f V %.2f"/>' % (gx, h / 2.0 - w * 0.18, h / 2.0 + w * 0.18)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" fill="none" '
            'stroke="%s" stroke-linecap="round" stroke-width="%.2f"><path d="%s" stroke-width="%.2f" opacity="0.5"/>%s</svg>'
            % (w, h, w, h, colour, w / 12.0, arc, w / 38.0, glyph))


def drawn_svg(path):
    # A hand-drawn image's source: src/<folder>/<name>.svg beside the scale folders' tree.
    folder, name = path.split('/')[-2:]
    with open(os.path.join(HERE, 'src', folder, os.path.splitext(name)[0] + '.svg'), encoding='utf-8') as f:
        return f.read()


def rasterise(svg, w, h, out):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(['rsvg-convert', '-w', str(w), '-h', str(h), '-f', 'png', '-o', out],
                   input=svg.encode('utf-8'), check=True)


def render(entry, icons):
    path, icon, colour, size = entry
    w, h = (int(v) for v in size.split('x'))
    outputs = []
    # A path without a scale folder (a style sheet's fixed url) is rendered once, at 1x.
    for scale in ((1, 2) if '%x/' in path else (1,)):
        rel = path[2:].replace('%x/', '%dx/' % scale)
        out = os.path.join(HERE, rel)
        sw, sh = w * scale, h * scale
        if icon == 'shape:drawn':
            rasterise(drawn_svg(path), sw, sh, out)
        elif icon == 'shape:spinner' and not out.endswith('.gif'):
            rasterise(spinner_svg(sw, sh, colour, 0, 12), sw, sh, out)
        elif icon == 'shape:spinner':
            with tempfile.TemporaryDirectory() as tmp:
                frames = []
                for step in range(12):
                    frame = os.path.join(tmp, 'f%02d.png' % step)
                    rasterise(spinner_svg(sw, sh, colour, step, 12), sw, sh, frame)
                    frames.append(frame)
                os.makedirs(os.path.dirname(out), exist_ok=True)
                subprocess.run(['convert', '-delay', '8', '-loop', '0', '-dispose', 'background'] + frames +
                               [out], check=True)
        elif icon in ('shape:caret-up', 'shape:caret-down', 'shape:caret-right'):
            rasterise(caret_svg(sw, sh, colour, icon[len('shape:caret-'):]), sw, sh, out)
        elif icon == 'shape:fill':
            rasterise(fill_svg(sw, sh, colour), sw, sh, out)
        elif icon == 'shape:swatch':
            rasterise(swatch_svg(sw, sh, colour), sw, sh, out)
        elif icon.startswith('shape:cap-'):
            rasterise(cap_svg(sw, sh, colour, icon.split('-', 1)[1]), sw, sh, out)
        elif icon == 'shape:keycap':
            rasterise(keycap_svg(sw, sh, colour), sw, sh, out)
        elif icon.startswith('shape:zoom-'):
            rasterise(zoom_half_svg(sw, sh, colour, icon.split('-', 1)[1]), sw, sh, out)
        elif icon == 'shape:disc':
            rasterise(disc_svg(sw, sh, colour), sw, sh, out)
        elif icon == 'shape:tuner':
            rasterise(tuner_svg(sw, sh, colour), sw, sh, out)
        elif icon == 'shape:frame':
            rasterise(frame_svg(sw, sh, colour), sw, sh, out)
        elif icon.startswith('shape:apptile-'):
            rasterise(apptile_svg(icons, icon.split('-', 1)[1], sw, sh, colour), sw, sh, out)
        elif icon.startswith('shape:ratio-'):
            rasterise(ratio_svg(sw, sh, colour, icon.split('-', 1)[1]), sw, sh, out)
        elif icon.startswith('shape:badge-'):
            rasterise(badge_svg(sw, sh, colour, icon.split('-', 1)[1]), sw, sh, out)
        elif icon.startswith('shape:glyph-'):
            rasterise(glyph_svg(sw, sh, colour, icon.split('-', 1)[1]), sw, sh, out)
        elif icon == 'shape:bar':
            rasterise(bar_svg(sw, sh, colour), sw, sh, out)
        elif icon.startswith('shape:layoutgrid-'):
            rasterise(layout_grid_svg(sw, sh, colour, icon.split('-', 1)[1]), sw, sh, out)
        elif icon == 'shape:glow':
            rasterise(glow_svg(sw, sh, colour), sw, sh, out)
        elif icon.startswith('shape:boxshadow-'):
            left, top, right, bottom = (int(v) for v in icon.split('-')[1:5])
            rasterise(box_shadow_svg(sw, sh, left, top, right, bottom, scale), sw, sh, out)
        elif icon.startswith('shape:ptzdir-'):
            rasterise(ptz_direction_svg(sw, sh, colour, int(icon.split('-', 1)[1])), sw, sh, out)
        elif icon == 'shape:ptzabs':
            rasterise(ptz_absolute_svg(sw, sh, colour), sw, sh, out)
        elif icon == 'shape:cross':
            rasterise(cross_svg(sw, sh, colour), sw, sh, out)
        elif icon == 'shape:blank':
            rasterise(cursor_svg(sw, sh, ''), sw, sh, out)
        elif icon.startswith('shape:shadow-'):
            rasterise(shadow_svg(sw, sh, icon.split('-', 1)[1]), sw, sh, out)
        else:
            rasterise(icon_svg(icons, icon, colour), sw, sh, out)
        outputs.append(rel)
    return outputs


def expand(parts):
    # "{a..b}" in the path makes one image per number n from a to b; "{n}" in the icon becomes n,
    # and the last number b is written "<b-1>+" (a count badge's "99+").
    path, icon, colour, size = parts
    found = re.search(r'\{(\d+)\.\.(\d+)\}', path)
    if not found:
        return [tuple(parts)]
    first, last = int(found.group(1)), int(found.group(2))
    entries = []
    for n in range(first, last + 1):
        text = '%d+' % (n - 1) if n == last else str(n)
        entries.append((path[:found.start()] + str(n) + path[found.end():], icon.replace('{n}', text), colour,
                        size))
    return entries


def listed_images():
    # (alias, path below resources/images/) of each file resources/images.qrc lists now.
    try:
        with open(os.path.join(ROOT, 'images.qrc'), encoding='utf-8') as f:
            text = f.read()
    except FileNotFoundError:
        return []
    return re.findall(r'<file alias="([^"]+)">images/([^<]+)</file>', text)


def main():
    icons = DEFAULT_ICONS
    only = None
    args = sys.argv[1:]
    while args:
        if len(args) >= 2 and args[0] == '--icons':
            icons, args = args[1], args[2:]
        elif len(args) >= 2 and args[0] == '--only':
            only, args = re.compile(args[1]), args[2:]
        else:
            sys.exit('render_images: usage: render_images.py [--icons <dir>] [--only <path regex>]')
    entries = []
    with open(os.path.join(HERE, 'manifest.txt'), encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            parts = line.split()
            if len(parts) != 4 or not re.fullmatch(r'\d+x\d+', parts[3]):
                sys.exit('render_images: malformed line: %s' % line)
            entries.extend(expand(parts))
    if not os.path.isdir(icons):
        sys.exit('render_images: icon set not found in %s (run scripts/install-icons.sh)' % icons)
    files = []
    # With --only, the other images are kept as they are (and still listed).
    skipped = [e for e in entries if only and not only.search(e[0])]
    for path, _, _, _ in skipped:
        files.extend(path[2:].replace('%x/', '%dx/' % scale) for scale in ((1, 2) if '%x/' in path else (1,)))
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for outputs in pool.map(lambda e: render(e, icons), [e for e in entries if e not in skipped]):
            files.extend(outputs)
    # Every 2x image is listed a second time under its name with "@2x": a style sheet that names
    # "2x/foo.png" on a screen of ratio 2 then gets "2x/foo@2x.png" from Qt with that ratio, so
    # its background and border images keep their size in device-independent pixels; an
    # animation read under its "@2x" name has frames of that ratio.
    aliases = [(rel, rel) for rel in files]
    aliases += [(re.sub(r'(\.[A-Za-z]+)$', r'@2x\1', rel), rel) for rel in files
                if '/2x/' in rel and rel.endswith(('.png', '.gif'))]
    # Images the list holds that the manifest does not draw (made by hand and committed as they
    # are) stay listed while their file is there, whatever part of the manifest was rendered.
    drawn = set(files)
    aliases += [(alias, rel) for alias, rel in listed_images()
                if rel not in drawn and os.path.isfile(os.path.join(HERE, rel))]
    qrc = ['<RCC>', '    <qresource prefix="/">']
    qrc += ['        <file alias="%s">images/%s</file>' % (alias, rel) for alias, rel in sorted(set(aliases))]
    qrc += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(ROOT, 'images.qrc'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(qrc))
    print('render_images: %d files' % len(files))


if __name__ == '__main__':
    main()
