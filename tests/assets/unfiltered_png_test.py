"""Rewriting a PNG unfiltered keeps every pixel, whatever filters its rows were stored with."""
import os
import struct
import sys
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art"))
sys.dont_write_bytecode = True

from pictures.unfiltered_png import SIGNATURE, unfiltered  # noqa: E402


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def filtered(kind, row, previous, step):
    """The row as a PNG encoder stores it with the given filter."""
    def left(i, line):
        return line[i - step] if i >= step else 0
    if kind == 0:
        return bytes(row)
    if kind == 1:
        return bytes((row[i] - left(i, row)) & 255 for i in range(len(row)))
    if kind == 2:
        return bytes((row[i] - previous[i]) & 255 for i in range(len(row)))
    if kind == 3:
        return bytes((row[i] - ((left(i, row) + previous[i]) >> 1)) & 255 for i in range(len(row)))
    return bytes((row[i] - paeth(left(i, row), previous[i], left(i, previous))) & 255 for i in range(len(row)))


def png(width, rows, colour, step, kinds):
    previous, data = bytes(width * step), b""
    for row, kind in zip(rows, kinds):
        data += bytes([kind]) + filtered(kind, row, previous, step)
        previous = row
    header = struct.pack(">IIBBBBB", width, len(rows), 8, colour, 0, 0, 0)
    return SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(data)) + chunk(b"IEND", b"")


def stored_rows(data):
    at, compressed = len(SIGNATURE), b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            compressed += data[at + 8:at + 8 + length]
        at += 12 + length
    return zlib.decompress(compressed)


class UnfilteredPng(unittest.TestCase):
    def test_every_filter_comes_back_as_the_same_pixels_stored_unfiltered(self):
        width = 7
        for colour, step in ((2, 3), (6, 4)):
            # Values that wrap around in each filter's sums, and runs of few values, where
            # the Paeth predictor's neighbours tie.
            wide = [bytes((x * 37 + y * 91 + (x * y) % 13 * 17) & 255 for x in range(width * step)) for y in range(5)]
            narrow = [bytes(250 + (x * x * 5 + y * 11 + x * y) % 3 * 2 for x in range(width * step)) for y in range(4)]
            # Above 252 248 ..., then 254: the predictor's up and upper-left neighbours tie.
            tie = [bytes(v for x in range(width) for v in [(252, 248)[x % 2]] * step),
                   bytes(v for x in range(width) for v in [(254, 9)[x % 2]] * step)]
            rows = wide + narrow + tie
            kinds = [0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 4]
            with self.subTest(colour=colour):
                rewritten = unfiltered(png(width, rows, colour, step, kinds))
                self.assertEqual(stored_rows(rewritten), b"".join(b"\0" + row for row in rows))

    def test_what_it_cannot_rewrite_is_refused(self):
        grey = SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0)) + chunk(b"IEND", b"")
        for data in (b"GIF89a", grey):
            with self.subTest(data=data[:8]), self.assertRaises(ValueError):
                unfiltered(data)


if __name__ == "__main__":
    unittest.main()
