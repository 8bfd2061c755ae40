"""Rewrites a PNG so that every row is stored unfiltered.

The converter filters rows to compress them better; undoing the filters is most of what
decoding a large picture costs. A picture the first frame waits for is stored unfiltered: the
pixels are the same, it decodes in about half the time, and compressed harder it is no larger."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
BYTES_PER_PIXEL = {2: 3, 6: 4}  # 8-bit RGB and RGBA, the converter's two kinds


def _chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(kind, row, previous, step):
    out = bytearray(row)
    if kind == 1:
        for i in range(step, len(out)):
            out[i] = (out[i] + out[i - step]) & 255
    elif kind == 2:
        for i in range(len(out)):
            out[i] = (out[i] + previous[i]) & 255
    elif kind == 3:
        for i in range(len(out)):
            left = out[i - step] if i >= step else 0
            out[i] = (out[i] + ((left + previous[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(len(out)):
            left = out[i - step] if i >= step else 0
            upper_left = previous[i - step] if i >= step else 0
            out[i] = (out[i] + _paeth(left, previous[i], upper_left)) & 255
    elif kind != 0:
        raise ValueError(f"unknown row filter {kind}")
    return bytes(out)


def unfiltered(data):
    """The same picture as the PNG bytes given, every row unfiltered."""
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    header, compressed, kept = None, bytearray(), []
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            compressed += body
        elif kind != b"IEND":
            kept.append((kind, body))
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or colour not in BYTES_PER_PIXEL or interlace:
        raise ValueError("only 8-bit RGB or RGBA pictures without interlacing are rewritten")
    step = BYTES_PER_PIXEL[colour]
    stride = width * step
    raw = zlib.decompress(bytes(compressed))
    rows, previous = [], bytes(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        previous = _unfilter(line[0], line[1:], previous, step)
        rows.append(b"\0" + previous)
    out = SIGNATURE + _chunk(b"IHDR", header)
    for kind, body in kept:
        out += _chunk(kind, body)
    return out + _chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + _chunk(b"IEND", b"")
