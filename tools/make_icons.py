#!/usr/bin/env python3
"""Draws the programs' icons as .ico files (run by hand; the results are committed)."""
import struct, sys, zlib


def mask_rows(size, px):
    """The AND mask: a set bit for every transparent pixel, bottom row first."""
    out = b''
    stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            if px[y][x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        out += bytes(row)
    return out


def icon_file(images, blobs, colours, bpp):
    """The .ico directory in front of the images' bitmaps (a PNG image's entry says 32 bits)."""
    head = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b''
    for (size, _), blob in zip(images, blobs):
        png = blob.startswith(PNG_SIGNATURE)
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0 if png else colours, 0, 1,
                               32 if png else bpp, len(blob), offset)
        offset += len(blob)
    return head + entries + b''.join(blobs)


PNG_SIGNATURE = b'\x89PNG\r\n\x1a\n'
# Images this large are stored PNG-compressed, as the system's own icons are.
PNG_FROM = 256


def png(size, px):
    """The image as a PNG file: 8-bit RGBA, no filter."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\0' + bytes(v for pixel in row for v in pixel) for row in px)
    return (PNG_SIGNATURE + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def ico(images):
    """images: list of (size, pixels) with pixels[y][x] = (r, g, b, a), top row first."""
    blobs = []
    for size, px in images:
        if size >= PNG_FROM:
            blobs.append(png(size, px))
            continue
        bmp = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        for y in reversed(range(size)):
            for x in range(size):
                r, g, b, a = px[y][x]
                bmp += struct.pack('BBBB', b, g, r, a)
        blobs.append(bmp + mask_rows(size, px))
    return icon_file(images, blobs, 0, 32)


def fenstra(size):
    """A window with a title bar and an arrow pointing to its lower right corner."""
    clear, frame, title, body, arrow = (0, 0, 0, 0), (40, 40, 60, 255), (40, 90, 200, 255), \
        (245, 245, 245, 255), (220, 60, 40, 255)
    s = size / 16
    px = [[clear] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if 1 * s <= x < 15 * s and 2 * s <= y < 14 * s:
                edge = x < 2 * s or x >= 14 * s or y < 3 * s or y >= 13 * s
                px[y][x] = frame if edge else (title if y < 5 * s else body)
    for i in range(int(4 * s), int(11 * s)):  # diagonal shaft
        for w in range(max(1, int(s))):
            px[i + w][i] = arrow
    for k in range(int(3 * s)):  # arrow head
        px[int(11 * s) - 1][int(11 * s) - 1 - k] = arrow
        px[int(11 * s) - 1 - k][int(11 * s) - 1] = arrow
    return px


# The standard 16-colour palette; the tray icon uses only these.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def ico4(images):
    """16-colour icons: images as for ico(); every opaque pixel must be a VGA colour."""
    blobs = []
    for size, px in images:
        if size >= PNG_FROM:
            blobs.append(png(size, px))
            continue
        bmp = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
        for r, g, b in VGA:
            bmp += struct.pack('BBBB', b, g, r, 0)
        stride = ((size * 4 + 31) // 32) * 4
        for y in reversed(range(size)):
            row = bytearray(stride)
            for x in range(size):
                r, g, b, a = px[y][x]
                idx = VGA.index((r, g, b)) if a else 0
                row[x // 2] |= idx << (4 if x % 2 == 0 else 0)
            bmp += bytes(row)
        blobs.append(bmp + mask_rows(size, px))
    return icon_file(images, blobs, 16, 4)


# Every icon of ours comes in the small-icon sizes of 96, 120, 144 and 192 DPI.
SIZES = (16, 20, 24, 32)
# Larkspan's own also in the sizes of 150 % and 200 % large icons and of the shell's largest
# view, so that the tray, the folder image and the glyphs stay sharp at 225 % and above.
LARGE_SIZES = SIZES + (48, 64, 256)


def canvas(size):
    return [[(0, 0, 0, 0)] * size for _ in range(size)]


def grid(size):
    """Scales a coordinate on the 16-pixel design grid to `size` pixels, halves rounded up."""
    return lambda v: int(v * size / 16 + 0.5)


def c(i):
    return VGA[i] + (255,)


def rect(px, x0, y0, x1, y1, col):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = col


def larkspan_tray(size):
    """A small menu card: two groups of list rows with coloured bullets."""
    g = grid(size)
    half = size // 32  # the rows' lines sit half a grid step low where that is a pixel
    px = canvas(size)
    rect(px, g(1), 0, g(15), g(16), c(0))
    rect(px, g(2), g(1), g(14), g(15), c(15))
    rows = [(2, 9), (4, 12), (6, 10), (9, 13), (11, 3), (13, 1)]
    for y, bullet in rows:
        rect(px, g(3), g(y), g(5), g(y + 2), c(bullet))
        rect(px, g(6), g(y) + half, g(13), g(y + 1) + half, c(8))
    rect(px, g(3), g(8), g(13), g(8) + max(1, half), c(7))  # the line between the groups
    return px


def grid_rect(px, size, x0, y0, x1, y1, col):
    """A rectangle given on the 16-pixel design grid."""
    g = grid(size)
    rect(px, g(x0), g(y0), g(x1), g(y1), col)


def settings_image(size):
    """A yellow grid with a tool held over it."""
    px = canvas(size)
    grid_rect(px, size, 1, 3, 13, 15, c(11))
    for k in (1, 5, 9, 13):
        grid_rect(px, size, k, 3, k + 1, 15, c(3))
    for k in (3, 7, 11, 14):
        grid_rect(px, size, 1, k, 14, k + 1, c(3))
    for i in range(7):  # the tool's shaft, lower left to upper right
        grid_rect(px, size, 5 + i, 11 - i, 7 + i, 13 - i, c(8))
    grid_rect(px, size, 11, 1, 15, 5, c(7))  # its head
    grid_rect(px, size, 12, 2, 14, 4, c(0))
    grid_rect(px, size, 3, 11, 6, 15, c(1))  # the hand holding it
    return px


def red_cross(size):
    """Two bars three grid steps wide along the diagonals, rows 3 to 12 of the grid."""
    px = canvas(size)
    for y in range(size):
        for x in range(size):
            gx, gy = (x + 0.5) * 16 / size, (y + 0.5) * 16 / size
            if 3 <= gy < 13 and (abs(gx - gy) < 1.5 or abs(gx + gy - 16) < 1.5):
                px[y][x] = (220, 30, 30, 255)
    return px


def folder(size):
    px = canvas(size)
    edge, fill, tab = (150, 110, 20, 255), (250, 210, 70, 255), (235, 185, 50, 255)
    grid_rect(px, size, 1, 3, 7, 5, edge)
    grid_rect(px, size, 2, 4, 6, 5, tab)
    grid_rect(px, size, 1, 5, 15, 14, edge)
    grid_rect(px, size, 2, 6, 14, 13, fill)
    return px


def arrow(direction, size):
    """A small black arrow for the tree-move buttons."""
    px = canvas(size)
    black = (0, 0, 0, 255)
    for k in range(5):  # head: rows of width 1, 3, 5, 7, 9
        grid_rect(px, size, 8 - k, 4 + k, 9 + k, 5 + k, black)
    grid_rect(px, size, 6, 9, 11, 13, black)  # shaft
    n = range(size)
    if direction == 'down':
        px = px[::-1]
    elif direction == 'left':
        px = [[px[x][y] for x in n] for y in n]
    elif direction == 'right':
        px = [[px[x][y] for x in n][::-1] for y in n]
    return px


# Pip positions of a die face, on a 16-pixel grid.
PIPS = {1: [(8, 8)], 2: [(4, 4), (12, 12)], 3: [(4, 4), (8, 8), (12, 12)],
        4: [(4, 4), (12, 4), (4, 12), (12, 12)], 5: [(4, 4), (12, 4), (8, 8), (4, 12), (12, 12)]}
DIE_COLOURS = {1: (200, 40, 40), 2: (40, 150, 40), 3: (40, 70, 200), 4: (220, 160, 20),
               5: (140, 50, 170)}


def die(n, size):
    """Test icon number n: a die face in its own colour, so that a list shows their order."""
    px = canvas(size)
    grid_rect(px, size, 1, 1, 15, 15, DIE_COLOURS[n] + (255,))
    for x, y in PIPS[n]:
        grid_rect(px, size, x - 1, y - 1, x + 1, y + 1, (255, 255, 255, 255))
    return px


# A test icon that tells which of its images was drawn: each size a square of its own colour.
PROBE_COLOURS = {16: (10, 200, 10), 20: (200, 10, 200), 24: (10, 10, 210), 32: (230, 120, 10)}


def size_probe(size):
    px = canvas(size)
    rect(px, 0, 0, size, size, PROBE_COLOURS[size] + (255,))
    return px


if __name__ == '__main__':
    outdir = sys.argv[1] if len(sys.argv) > 1 else '.'
    def sizes(draw, which=SIZES):
        return [(size, draw(size)) for size in which]

    files = {
        'placer/win/fenstra.ico': ico(sizes(fenstra)),
        'launcher/win/res/larkspan.ico': ico4(sizes(larkspan_tray, LARGE_SIZES)),
        'launcher/win/res/settings.ico': ico(sizes(settings_image, LARGE_SIZES)),
        'launcher/win/res/exit.ico': ico(sizes(red_cross, LARGE_SIZES)),
        'launcher/win/res/folder.ico': ico(sizes(folder, LARGE_SIZES)),
    }
    for direction in ('up', 'down', 'left', 'right'):
        files[f'launcher/win/res/{direction}.ico'] = ico(sizes(lambda size: arrow(direction, size),
                                                               LARGE_SIZES))
    files['tests/e2e/icons/size_probe.ico'] = ico(sizes(size_probe))
    for n in range(1, 6):  # the icons of the end-to-end tests' icon file
        files[f'tests/e2e/icons/die{n}.ico'] = ico(sizes(lambda size: die(n, size)))
    for name, data in files.items():
        with open(f'{outdir}/{name}', 'wb') as f:
            f.write(data)
