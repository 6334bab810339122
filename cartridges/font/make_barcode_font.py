#!/usr/bin/python3
"""Makes the font "Barcode" that barcode texts are set in (Barcode.ttf beside the program).

Its contract: "0" to "?" each draw one bar of b modules and one space of s modules, the
character being 48 + (b - 1) + 4 * (s - 1); "A", "B" and "C" draw the Code 128 start
symbols A, B and C, "@" the stop symbol. Every glyph is its bars and nothing else: no
side bearings, so that characters set one after another make one unbroken symbol.

Usage: make_barcode_font.py <output.ttf>
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1024
MODULE = 128  # units: eight modules to the em, so a pixel size of 8 n gives n-pixel modules
BAR_BOTTOM = -128
BAR_TOP = 896

# Element widths of the Code 128 start and stop symbols, bar first.
SPECIAL = {"A": "211412", "B": "211214", "C": "211232", "@": "2331112"}


def glyph_of(widths):
    """The bars of a width pattern as a glyph, and its advance width."""
    pen = TTGlyphPen(None)
    x = 0
    for i, w in enumerate(int(c) * MODULE for c in widths):
        if i % 2 == 0:  # a bar; spaces are only advance
            pen.moveTo((x, BAR_BOTTOM))
            pen.lineTo((x, BAR_TOP))
            pen.lineTo((x + w, BAR_TOP))
            pen.lineTo((x + w, BAR_BOTTOM))
            pen.closePath()
        x += w
    return pen.glyph(), x


def main(out):
    patterns = {}
    for code in range(48, 64):
        n = code - 48
        patterns[chr(code)] = "%d%d" % (n % 4 + 1, n // 4 + 1)
    patterns.update(SPECIAL)

    names = {ch: "uni%04X" % ord(ch) for ch in patterns}
    order = [".notdef"] + [names[ch] for ch in sorted(patterns)]
    glyphs = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (MODULE, 0)}
    for ch, widths in patterns.items():
        glyph, advance = glyph_of(widths)
        glyphs[names[ch]] = glyph
        metrics[names[ch]] = (advance, 0)

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ord(ch): names[ch] for ch in patterns})
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=BAR_TOP, descent=BAR_BOTTOM)
    fb.setupNameTable({"familyName": "Barcode", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=BAR_TOP, sTypoDescender=BAR_BOTTOM, sTypoLineGap=0,
                usWinAscent=BAR_TOP, usWinDescent=-BAR_BOTTOM, achVendID="KRVO")
    fb.setupPost()
    fb.save(out)


if __name__ == "__main__":
    main(sys.argv[1])
