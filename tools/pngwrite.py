"""A tiny pure-Python PNG writer (zlib only) shared by the art generators.

write_png(path, width, height, rows) writes 8-bit RGBA, no filtering, zlib level 9, so the same
pixels always give the same bytes. Each row is either a bytes-like string of width * 4 bytes or a
sequence of (r, g, b, a) tuples, 0..255.
"""
import os
import struct
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def row_bytes(row):
    if isinstance(row, (bytes, bytearray, memoryview)):
        return bytes(row)
    return b"".join(bytes(p) for p in row)


def png_bytes(width, height, rows):
    raw = b"".join(b"\x00" + row_bytes(row) for row in rows)  # filter byte 0 (none) before each row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_png(path, width, height, rows):
    data = png_bytes(width, height, rows)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
