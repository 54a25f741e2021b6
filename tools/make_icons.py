#!/usr/bin/env python3
"""Draws the programs' icons as .ico files (run by hand; the results are committed)."""
import struct, sys


def ico(images):
    """images: list of (size, pixels) with pixels[y][x] = (r, g, b, a), top row first."""
    head = struct.pack('<HHH', 0, 1, len(images))
    blobs = []
    for size, px in images:
        bmp = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        for y in reversed(range(size)):
            for x in range(size):
                r, g, b, a = px[y][x]
                bmp += struct.pack('BBBB', b, g, r, a)
        stride = ((size + 31) // 32) * 4
        for y in reversed(range(size)):
            row = bytearray(stride)
            for x in range(size):
                if px[y][x][3] == 0:
                    row[x // 8] |= 0x80 >> (x % 8)
            bmp += bytes(row)
        blobs.append(bmp)
    offset = 6 + 16 * len(images)
    entries = b''
    for (size, _), blob in zip(images, blobs):
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    return head + entries + b''.join(blobs)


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


if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else 'fenstra.ico'
    with open(out, 'wb') as f:
        f.write(ico([(16, fenstra(16)), (32, fenstra(32))]))
