#!/usr/bin/env python3
"""Writes the status bar's busy indicator, an animated GIF of three dots that
light up in turn:  make-loader-gif.py <out.gif>"""
import math
import struct
import sys

WIDTH, HEIGHT, FRAMES = 56, 21, 12
# index 0 is transparent; the rest run from a pale to the program's dark green
PALETTE = [(255, 255, 255), (200, 226, 186), (150, 200, 120), (116, 187, 84), (83, 150, 56)]


def frame(step):
    pixels = bytearray(WIDTH * HEIGHT)
    for dot in range(3):
        # each dot peaks a third of the cycle after the previous one
        phase = (step / FRAMES - dot / 3.0) % 1.0
        glow = max(0.0, math.cos(phase * 2 * math.pi))
        radius = 2.6 + 1.4 * glow
        colour = 1 + int(round(glow * 3))
        cx, cy = 16 + dot * 12, HEIGHT / 2.0
        for y in range(HEIGHT):
            for x in range(WIDTH):
                # 4 x 4 samples per pixel: a pixel is set when most of it is covered
                hits = sum(1 for sy in range(4) for sx in range(4)
                           if (x + (sx + 0.5) / 4 - cx) ** 2 + (y + (sy + 0.5) / 4 - cy) ** 2 <= radius ** 2)
                if hits >= 8:
                    pixels[y * WIDTH + x] = colour
    return bytes(pixels)


def lzw(data, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bitbuf, bitcount = bytearray(), 0, 0

    def emit(code, size):
        nonlocal bitbuf, bitcount
        bitbuf |= code << bitcount
        bitcount += size
        while bitcount >= 8:
            out.append(bitbuf & 0xFF)
            bitbuf >>= 8
            bitcount -= 8

    def fresh():
        return {bytes([i]): i for i in range(clear)}

    table, size, nxt = fresh(), min_size + 1, end + 1
    emit(clear, size)
    current = b""
    for byte in data:
        candidate = current + bytes([byte])
        if candidate in table:
            current = candidate
            continue
        emit(table[current], size)
        if nxt < 4096:
            table[candidate] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table, size, nxt = fresh(), min_size + 1, end + 1
        current = bytes([byte])
    emit(table[current], size)
    emit(end, size)
    if bitcount:
        out.append(bitbuf & 0xFF)
    return bytes(out)


def blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out += bytes([len(chunk)]) + chunk
    return bytes(out) + b"\x00"


def main():
    palette = PALETTE + [(0, 0, 0)] * (8 - len(PALETTE))
    gif = bytearray(b"GIF89a")
    gif += struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF2, 0, 0)  # global table of 8 colours
    for r, g, b in palette:
        gif += bytes([r, g, b])
    gif += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for step in range(FRAMES):
        # 80 ms a frame, restore to background, colour 0 transparent
        gif += b"\x21\xF9\x04" + struct.pack("<BHB", 0x09, 8, 0) + b"\x00"
        gif += b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        gif += bytes([3]) + blocks(lzw(frame(step), 3))
    gif += b"\x3B"
    with open(sys.argv[1], "wb") as f:
        f.write(gif)


if __name__ == "__main__":
    main()
