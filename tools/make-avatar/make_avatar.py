#!/usr/bin/env python3
# Draws the app's robot-face badge: a white robot head with dark eyes, a smile and an
# amber-tipped antenna on a round indigo-to-violet gradient, transparent outside the circle.
#
# Run from the repository root:  python3 tools/make-avatar/make_avatar.py
# Writes app/assets/bot-avatar.png (256x256 RGBA). Standard library only.

import math
import struct
import zlib
from pathlib import Path

SIZE = 256
OUTPUT = Path(__file__).resolve().parents[2] / "app" / "assets" / "bot-avatar.png"

GRADIENT_START = (0x4C, 0x6E, 0xF5)
GRADIENT_END = (0x70, 0x5C, 0xF6)
HEAD_WHITE = (0xFF, 0xFF, 0xFF)
EAR_TINT = (0xD9, 0xDF, 0xFF)
FEATURE_DARK = (0x1E, 0x21, 0x2D)
ACCENT = (0xFF, 0xB7, 0x4D)

# The badge is shown at about 26 px, i.e. ten times smaller: every stroke and feature is
# kept at least ~12 px here so it still covers a full pixel after downscaling.
CENTRE = SIZE / 2
BADGE_RADIUS = SIZE / 2 - 0.5
HEAD = (CENTRE, 146.0, 72.0, 54.0, 26.0)  # centre x, centre y, half width, half height, radius
EAR_OFFSET = 78.0
EAR = (12.0, 20.0, 9.0)  # half width, half height, radius
EYE_Y, EYE_DX, EYE_RADIUS = 138.0, 30.0, 16.0
SMILE = (CENTRE, 160.0, 22.0, math.radians(55), 6.5)  # centre, radius, half-aperture, stroke
ANTENNA_STEM = ((CENTRE, 94.0), (CENTRE, 62.0), 6.0)
ANTENNA_TIP = (CENTRE, 54.0, 15.0)


def circle_sdf(px, py, cx, cy, radius):
    return math.hypot(px - cx, py - cy) - radius


def rounded_rect_sdf(px, py, cx, cy, half_w, half_h, radius):
    qx = abs(px - cx) - half_w + radius
    qy = abs(py - cy) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def capsule_sdf(px, py, a, b, radius):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - radius


def smile_sdf(px, py, cx, cy, radius, half_aperture, stroke):
    """A stroked arc opening upwards, centred on the downward direction."""
    x, y = abs(px - cx), py - cy
    if math.atan2(x, y) <= half_aperture:
        return abs(math.hypot(x, y) - radius) - stroke
    end_x, end_y = radius * math.sin(half_aperture), radius * math.cos(half_aperture)
    return math.hypot(x - end_x, y - end_y) - stroke


def coverage(sdf):
    # One sample per pixel is enough when the distance is in pixels: a half-pixel ramp
    # either side of the edge approximates the area covered by the shape.
    return min(max(0.5 - sdf, 0.0), 1.0)


def gradient_colour(px, py):
    t = min(max((px + py) / (2.0 * (SIZE - 1)), 0.0), 1.0)
    return tuple(s + (e - s) * t for s, e in zip(GRADIENT_START, GRADIENT_END))


def over(base, colour, alpha):
    return tuple(b + (c - b) * alpha for b, c in zip(base, colour))


def robot_layers(px, py):
    """Yields (colour, coverage) for each layer above the background, back to front."""
    hx, hy, hw, hh, hr = HEAD
    ew, eh, er = EAR
    for side in (-1, 1):
        ear = rounded_rect_sdf(px, py, hx + side * EAR_OFFSET, hy, ew, eh, er)
        yield EAR_TINT, coverage(ear)
    yield HEAD_WHITE, coverage(capsule_sdf(px, py, *ANTENNA_STEM))
    yield ACCENT, coverage(circle_sdf(px, py, *ANTENNA_TIP))
    yield HEAD_WHITE, coverage(rounded_rect_sdf(px, py, hx, hy, hw, hh, hr))
    for side in (-1, 1):
        eye = circle_sdf(px, py, CENTRE + side * EYE_DX, EYE_Y, EYE_RADIUS)
        yield FEATURE_DARK, coverage(eye)
    yield FEATURE_DARK, coverage(smile_sdf(px, py, *SMILE))


def shade_pixel(x, y):
    px, py = x + 0.5, y + 0.5
    badge = coverage(circle_sdf(px, py, CENTRE, CENTRE, BADGE_RADIUS))
    if badge == 0.0:
        return (0, 0, 0, 0)
    # Colours are composited opaque inside the badge and the badge's own coverage becomes
    # straight alpha, which clips every layer to the circle in one step.
    colour = gradient_colour(px, py)
    for layer_colour, alpha in robot_layers(px, py):
        if alpha > 0.0:
            colour = over(colour, layer_colour, alpha)
    r, g, b = (round(c) for c in colour)
    return (r, g, b, round(badge * 255))


def render():
    return [bytes(c for x in range(SIZE) for c in shade_pixel(x, y)) for y in range(SIZE)]


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def sub_filtered(row, bytes_per_pixel=4):
    # The Sub filter turns the smooth gradient and flat fills into long runs of small
    # deltas, which deflate far better than raw pixels.
    deltas = (
        (row[i] - row[i - bytes_per_pixel]) & 0xFF for i in range(bytes_per_pixel, len(row))
    )
    return b"\x01" + row[:bytes_per_pixel] + bytes(deltas)


def encode_png(rows):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    pixels = zlib.compress(b"".join(sub_filtered(row) for row in rows), 9)
    return (
        b"\x89PNG\r\n\x1a\n"
        + png_chunk(b"IHDR", header)
        + png_chunk(b"IDAT", pixels)
        + png_chunk(b"IEND", b"")
    )


def main():
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    OUTPUT.write_bytes(encode_png(render()))
    print(f"wrote {OUTPUT} ({OUTPUT.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
