#!/usr/bin/env python3
"""Writes the data file of the default radio image of each of the 16 model
rows, built here from the model table, the default tables and the data-file
layout alone (no code of the program is used), so that the program's own
defaults and its data-file writer can be checked against them byte by byte.

Each row's image is what a new file gives for that model: the image blanked
to 0xFF with only the model fields set (model code, destination and band,
signalling type sequential tone, multi-group option off), then the defaults.
The 12-byte identification field is left as the defaults leave it (0xFF);
the program fills it at every save, so the check masks it.

Usage: make_default_images.py OUTPUT_DIRECTORY
Writes default_row_00.dat ... default_row_15.dat (33215 bytes each).
"""
import os
from fractions import Fraction
import sys

IMAGE_SIZE = 32768

# Model table: (model code, destination code, 128-channel memory)
DEST_E, DEST_NE = 2, 5
MODEL_ROWS = [
    ("r5100", DEST_E, False), ("r5100", DEST_NE, False),
    ("r5000", DEST_E, True), ("r5000", DEST_NE, True),
    ("r6100", DEST_E, False), ("r6100", DEST_NE, False),
    ("r6000", DEST_E, True), ("r6000", DEST_NE, True),
    ("s3100", DEST_E, False), ("s3100", DEST_NE, False),
    ("s3200", DEST_E, True), ("s3200", DEST_NE, True),
    ("s4100", DEST_E, False), ("s4100", DEST_NE, False),
    ("s4200", DEST_E, True), ("s4200", DEST_NE, True),
]


def band_of_row(row):
    """The band offered first: 146 - 174MHz (4) for VHF rows, 440 - 470MHz (6) for UHF."""
    return 4 if row in (0, 1, 2, 3, 8, 9, 10, 11) else 6


def is_mobile(row):
    return row < 8


# Programmable-key codes for keys 0-10, sequential-tone signalling.
KEY_CODES = {
    (True, False): [0x43, 0x4F, 0x4F, 0x60, 0x47, 0x4F, 0x4F, 0x38, 0x37, 0x51, 0x50],
    (True, True): [0x60, 0x48, 0x4F, 0x4F, 0x47, 0x43, 0x4F, 0x38, 0x37, 0x51, 0x50],
    (False, False): [0x48, 0x3A, 0x46, 0x60, 0x47, 0x43, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F],
    (False, True): [0x48, 0x3A, 0x46, 0x60, 0x47, 0x43, 0x4F, 0x4F, 0x4F, 0x4F, 0x4F],
}

# Default frequency tables, destination E or (N)E: (rx MHz, tx MHz, rx step, tx step).
FREQUENCY_TABLES = {
    (4, True): [("160.05000", "160.10000", "6", "2"), ("146.05000", "146.10000", "5", "3"),
                ("173.95000", "173.90000", "5", "2"), ("160.00000", "160.00000", "5", "2"),
                ("160.20000", "160.20000", "6", "3"), ("160.40000", "160.40000", "5", "2")],
    (4, False): [("160.05000", "160.00000", "6", "2"), ("146.05000", "146.00000", "5", "2"),
                 ("173.95000", "174.00000", "5", "3"), ("160.00000", "160.00000", "5", "2"),
                 ("160.20000", "160.20000", "6", "3"), ("160.40000", "160.40000", "5", "2")],
    (6, True): [("455.05000", "455.10000", "5", "2"), ("440.05000", "440.10000", "5", "2"),
                ("469.95000", "469.90000", "6", "2"), ("455.00000", "455.00000", "5", "2"),
                ("455.20000", "455.20000", "5", "2"), ("455.40000", "455.40000", "6", "2")],
    (6, False): [("455.05000", "455.00000", "5", "2"), ("440.05000", "440.00000", "5", "2"),
                 ("469.95000", "470.00000", "6", "2"), ("455.00000", "455.00000", "5", "2"),
                 ("455.20000", "455.20000", "5", "2"), ("455.40000", "455.40000", "6", "2")],
}

FIVE_TONE_NOMINALS = [8150, 8820, 9540, 10320, 11170, 12090, 13080, 14150, 15310, 16570,
                      19390, 22700, 20980, 24570, 17920]


class Image:
    def __init__(self):
        self.b = bytearray([0xFF]) * IMAGE_SIZE

    def byte(self, offset, value):
        self.b[offset] = value & 0xFF

    def word(self, offset, value):
        self.b[offset] = value & 0xFF
        self.b[offset + 1] = (value >> 8) & 0xFF

    def text(self, offset, s):
        self.b[offset:offset + len(s)] = s.encode("ascii")

    def fill(self, offset, length, value=0xFF):
        self.b[offset:offset + length] = bytes([value]) * length

    def clear_bits(self, offset, mask):
        self.b[offset] &= ~mask & 0xFF

    def set_bits(self, offset, mask):
        self.b[offset] |= mask


def bcd_frequency(mhz_text):
    """Eight digits of MHz with five decimals, two a byte, least significant byte first."""
    digits = mhz_text.replace(".", "")
    assert len(digits) == 8
    pairs = [int(digits[i:i + 2], 16) for i in range(0, 8, 2)]  # "16" -> 0x16
    return bytes(reversed(pairs))


def header_defaults(img):
    img.byte(0x0020, 0xFF)
    img.byte(0x0029, ord("0"))
    img.word(0x0021, 500)
    img.word(0x0023, 2000)
    img.word(0x0025, 3)
    img.word(0x0027, 3)
    img.byte(0x002A, ord("0"))
    img.set_bits(0x002D, 0x01)
    img.byte(0x002B, 0xFF)
    img.byte(0x002C, 0xFF)


def key_defaults(img, mobile, eight_channel):
    for k in range(16):
        img.byte(0x0100 + k, 0x20 + k)
    img.fill(0x0110, 0x0124 - 0x0110)
    codes = KEY_CODES[(mobile, not eight_channel)]
    for k, code in enumerate(codes):
        img.byte(0x0110 + k, code)
    img.fill(0x011B, 0x0124 - 0x011B, 0x4F)
    img.byte(0x0124, 0x4F if mobile else 0xA1)
    img.byte(0x0125, 0x4F)
    img.set_bits(0x0090, 0x40)
    img.fill(0x0130, 16, 0x4F)


def signalling_defaults(img):
    for offset, width, value in [
            (0x0240, 1, 0), (0x0241, 1, 40), (0x0242, 2, 60), (0x0244, 1, 0xFF),
            (0x0245, 2, 40), (0x0247, 2, 120), (0x0249, 1, 10), (0x024A, 1, 0xFF),
            (0x024B, 2, 120), (0x024D, 1, 0), (0x024E, 2, 120), (0x0250, 2, 120),
            (0x0252, 2, 10), (0x0254, 1, 0), (0x0255, 1, 0)]:
        (img.word if width == 2 else img.byte)(offset, value)
    codes = 0x5200
    img.text(codes + 0, "12345")
    img.fill(codes + 16, 9 * 16)
    for place, name in ((232, "ID"), (240, "SEL"), (248, "CAL")):
        img.fill(codes + place, 8)
        img.text(codes + place, name)
    img.text(codes + 256, "12345")
    img.fill(codes + 276, 8 * 20)
    for i, nominal in enumerate(FIVE_TONE_NOMINALS):
        img.word(0x093C + 2 * i, nominal)
        # The limits: the exact product with the double nearest to each
        # factor, truncated toward zero (so 10000 x 0.975 gives 9749).
        img.word(0x0900 + 4 * i, int(Fraction(nominal) * Fraction(0.975)))
        img.word(0x0902 + 4 * i, int(Fraction(nominal) * Fraction(1.025)))


def extension_defaults():
    block = bytearray(b"0" * 396)
    for place, ch in ((2, "E"), (3, "5"), (11, "3"), (15, "1"), (79, "F"), (83, "1")):
        block[place] = ord(ch)
    for i in range(16):
        block[100 + 4 * i:104 + 4 * i] = b"000F"
    block[164] = block[165] = ord("F")
    for i in range(168, 396):
        block[i] = ord("F")
    return bytes(block)


def frequency_table(img, band, destination, mobile):
    img.fill(0x0140, 160)
    if destination not in (DEST_E, DEST_NE) or band not in (4, 6):
        raise ValueError("only the offered bands of the model table are generated")
    for i, (rx, tx, rx_step, tx_step) in enumerate(FREQUENCY_TABLES[(band, mobile)]):
        entry = bytes(bcd_frequency(rx) + bcd_frequency(tx) + rx_step.encode() + tx_step.encode())
        img.b[0x0140 + 10 * i:0x0140 + 10 * i + 10] = entry


def default_image(row):
    code, destination, large_memory = MODEL_ROWS[row]
    mobile, eight_channel, multi_group = is_mobile(row), not large_memory, False
    band = band_of_row(row)
    img = Image()
    # The model fields a new file keeps.
    img.text(0x00A7, code)
    img.byte(0x00AC, (destination << 4) | band)
    img.clear_bits(0x00AD, 0x04)  # sequential-tone signalling

    # The defaults, in order. With no group, the six page-range words stay 0xFFFF.
    img.byte(0x00AE, (img.b[0x00AE] & 0xF0) | 0x01)
    img.text(0x00BB, "V1.00")
    img.byte(0x008D, 0)
    img.byte(0x008A, 8 if mobile else 0)
    img.word(0x02E9, 2000)
    img.byte(0x02D9, 1)
    img.word(0x008E, 4000)
    img.clear_bits(0x0080, 0x12)
    img.word(0x0010, 60)
    for offset in (0x0012, 0x0014, 0x0016):
        img.word(offset, 0)
    img.byte(0x01EA, 0)
    img.byte(0x001F, 50)
    img.byte(0x001E, 5)
    img.clear_bits(0x0082, 0x0F)
    if destination == 3 and not multi_group:
        img.set_bits(0x0082, 0x10)
    else:
        img.clear_bits(0x0082, 0x10)
    img.byte(0x0087, 1)
    img.clear_bits(0x002D, 0x06)
    key_defaults(img, mobile, eight_channel)
    header_defaults(img)
    for i, value in enumerate([0x0C91, 0x0CD1, 0x0C51, 0x2441, 0x24FB,
                               0x2387, 0x1779, 0x17F1, 0x1701, 0x000A]):
        img.word(0x0030 + 2 * i, value)
    img.word(0x0800, 0x0C91)
    img.word(0x0802, 0x2441)
    img.text(0x0804, "CODE 1  ")
    img.word(0x080C, 0)
    signalling_defaults(img)
    for offset, value in ((0x00F7, 50), (0x00FB, 50), (0x00F9, 50),
                          (0x00F1, 100), (0x00F3, 100), (0x00F5, 10)):
        img.word(offset, value)
    img.byte(0x00ED, 0)
    img.clear_bits(0x00FF, 0x0C)
    img.byte(0x00EE, 35)
    frequency_table(img, band, destination, mobile)
    return bytes(img.b), multi_group, extension_defaults()


def data_file(image, multi_group, extension):
    header = b"VORTAN" + b"\xff" * 4 + b"V0100" + image[0x00A7:0x00AF] + b"\xff\xff" + b"\xff" * 25
    assert len(header) == 50
    out = header + image + bytes([1 if multi_group else 0]) + extension
    assert len(out) == 33215
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for row in range(len(MODEL_ROWS)):
        with open(os.path.join(out_dir, "default_row_%02d.dat" % row), "wb") as f:
            f.write(data_file(*default_image(row)))


if __name__ == "__main__":
    main()
