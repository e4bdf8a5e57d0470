#!/usr/bin/env python3
"""Decodes a PNG without any image library, as a second opinion on the program's writer.

usage: decode_png.py IN.png OUT.rgb

Checks the signature, the chunk order and every chunk's CRC, inflates the joined IDAT data with
zlib (which checks the Adler-32), undoes all five row filters and expands a palette. Writes
"WIDTH HEIGHT\\n" and then three bytes (red, green, blue) per pixel, row by row. Takes colour types
2 (8-bit RGB) and 3 (palette, 1 to 8 bits), not interlaced. Exits 1 with a message on any fault.
"""

import itertools
import struct
import sys
import zlib


def fail(message):
    sys.stderr.write("decode_png: " + message + "\n")
    sys.exit(1)


def read_chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("no PNG signature")
    pos = 8
    while pos < len(data):
        if pos + 12 > len(data):
            fail("a chunk is cut short")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if length > 0x7FFFFFFF:
            fail("chunk length over 2^31 - 1")
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if len(body) != length or zlib.crc32(kind + body) != crc:
            fail("bad CRC in " + kind.decode("latin-1"))
        yield kind, body
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(kind, line, prior, bpp):
    if kind == 0:
        return line
    if kind == 2:
        return bytes((x + y) & 0xFF for x, y in zip(line, prior))
    if kind == 1:
        out = bytearray(line)
        for start in range(bpp):
            out[start::bpp] = bytes(
                itertools.accumulate(line[start::bpp], lambda a, b: (a + b) & 0xFF))
        return bytes(out)
    if kind not in (3, 4):
        fail("unknown filter type %d" % kind)
    out = bytearray(line)
    for i in range(len(out)):
        a = out[i - bpp] if i >= bpp else 0
        b = prior[i]
        c = prior[i - bpp] if i >= bpp else 0
        out[i] = (out[i] + ((a + b) // 2 if kind == 3 else paeth(a, b, c))) & 0xFF
    return bytes(out)


def main():
    if len(sys.argv) != 3:
        fail("usage: decode_png.py IN.png OUT.rgb")
    with open(sys.argv[1], "rb") as f:
        chunks = list(read_chunks(f.read()))
    kinds = [kind for kind, _ in chunks]
    if not kinds or kinds[0] != b"IHDR" or kinds[-1] != b"IEND" or kinds.count(b"IEND") != 1:
        fail("IHDR must come first and IEND last")
    idat = [i for i, kind in enumerate(kinds) if kind == b"IDAT"]
    if not idat or idat != list(range(idat[0], idat[-1] + 1)):
        fail("the IDAT chunks must follow each other")
    width, height, depth, ctype, method, filters, interlace = struct.unpack(">IIBBBBB",
                                                                           chunks[0][1])
    if not (0 < width < 2**31 and 0 < height < 2**31) or (method, filters, interlace) != (0, 0, 0):
        fail("bad IHDR")
    if ctype == 2 and depth == 8:
        channels = 3
    elif ctype == 3 and depth in (1, 2, 4, 8):
        channels = 1
    else:
        fail("colour type %d at depth %d is not taken here" % (ctype, depth))
    palette = None
    if ctype == 3:
        plte = [body for kind, body in chunks if kind == b"PLTE"]
        if len(plte) != 1 or kinds.index(b"PLTE") > idat[0]:
            fail("a palette picture needs one PLTE before the IDAT chunks")
        if len(plte[0]) % 3 or not 0 < len(plte[0]) // 3 <= 2**depth:
            fail("bad PLTE length")
        palette = [plte[0][i:i + 3] for i in range(0, len(plte[0]), 3)]

    inflater = zlib.decompressobj()
    raw = inflater.decompress(b"".join(chunks[i][1] for i in idat))
    if not inflater.eof or inflater.unused_data:
        fail("the zlib stream does not end with the IDAT data")
    bpp = max(1, channels * depth // 8)
    stride = (width * channels * depth + 7) // 8
    if len(raw) != height * (stride + 1):
        fail("%d bytes of scanlines, %d expected" % (len(raw), height * (stride + 1)))

    with open(sys.argv[2], "wb") as out:
        out.write(b"%d %d\n" % (width, height))
        prior = bytes(stride)
        for y in range(height):
            start = y * (stride + 1)
            line = unfilter(raw[start], raw[start + 1:start + 1 + stride], prior, bpp)
            prior = line
            if palette is None:
                out.write(line)
                continue
            if depth == 8:
                indices = line
            else:
                per = 8 // depth
                mask = (1 << depth) - 1
                indices = bytes((byte >> (8 - depth * (k + 1))) & mask
                                for byte in line for k in range(per))[:width]
            if max(indices) >= len(palette):
                fail("a pixel's index is outside the palette")
            out.write(b"".join(palette[i] for i in indices))


main()
