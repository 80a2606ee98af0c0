#!/usr/bin/env python3
"""Generates pdf/fontwidths.cpp, the character widths of the writer's built-in metric sets.

The widths come from the AFM metric files of the standard 14 PDF fonts. Debian ships them inside
the jar of libpdfbox2-java; fetch and unpack it, then run, from the repository root:

    apt-get download libpdfbox2-java && dpkg-deb -x libpdfbox2-java_*.deb pkg
    python3 tools/gen_font_widths.py pkg/usr/share/java/pdfbox2.jar > pdf/fontwidths.cpp

A folder holding the .afm files works in place of the jar. Codes are mapped to glyph names through
WinAnsiEncoding; the Symbol set is taken by code in that font's own encoding.
"""
import os
import sys
import zipfile

# WinAnsiEncoding (Windows-1252) glyph names for the codes 128 to 255; None marks unassigned codes.
WIN_ANSI_HIGH = (
    "Euro", None, "quotesinglbase", "florin", "quotedblbase", "ellipsis", "dagger", "daggerdbl",
    "circumflex", "perthousand", "Scaron", "guilsinglleft", "OE", None, "Zcaron", None,
    None, "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet", "endash", "emdash",
    "tilde", "trademark", "scaron", "guilsinglright", "oe", None, "zcaron", "Ydieresis",
    "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
    "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen", "registered", "macron",
    "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph", "periodcentered",
    "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter", "onehalf", "threequarters",
    "questiondown",
    "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla",
    "Egrave", "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis",
    "Eth", "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply",
    "Oslash", "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn", "germandbls",
    "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla",
    "egrave", "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis",
    "eth", "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide",
    "oslash", "ugrave", "uacute", "ucircumflex", "udieresis", "yacute", "thorn", "ydieresis",
)
WIN_ANSI_LOW = (  # codes 32 to 126
    "space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft parenright "
    "asterisk plus comma hyphen period slash zero one two three four five six seven eight nine colon "
    "semicolon less equal greater question at A B C D E F G H I J K L M N O P Q R S T U V W X Y Z "
    "bracketleft backslash bracketright asciicircum underscore grave a b c d e f g h i j k l m n o p q "
    "r s t u v w x y z braceleft bar braceright asciitilde"
).split()
assert len(WIN_ANSI_LOW) == 95 and len(WIN_ANSI_HIGH) == 128


def win_ansi_name(code):
    if 32 <= code <= 126:
        return WIN_ANSI_LOW[code - 32]
    if code >= 128:
        return WIN_ANSI_HIGH[code - 128]
    return None


class AfmSource:
    def __init__(self, path):
        self.path = path
        self.zip = zipfile.ZipFile(path) if zipfile.is_zipfile(path) else None

    def read(self, font):
        if self.zip:
            for name in self.zip.namelist():
                if name.endswith("/" + font + ".afm"):
                    return self.zip.read(name).decode("latin-1")
            sys.exit(f"{font}.afm not found in {self.path}")
        with open(os.path.join(self.path, font + ".afm"), encoding="latin-1") as f:
            return f.read()


def parse_afm(text):
    """Returns (widths by glyph name, widths by code in the font's own encoding)."""
    by_name, by_code = {}, {}
    for line in text.splitlines():
        if not line.startswith("C "):
            continue
        fields = dict(p.strip().split(" ", 1) for p in line.split(";") if p.strip())
        width = int(fields["WX"])
        by_name[fields["N"]] = width
        code = int(fields["C"])
        if code >= 0:
            by_code[code] = width
    return by_name, by_code


def text_table(source, font, unassigned):
    by_name, _ = parse_afm(source.read(font))
    widths = []
    for code in range(32, 256):
        name = win_ansi_name(code)
        widths.append(unassigned if name is None else by_name[name])
    return widths


def with_exceptions(widths, unassigned):
    """The values the writer's text sets use where the standard fonts differ or have nothing."""
    fixed = dict.fromkeys((127, 129, 141, 143, 144, 157), unassigned)
    fixed.update({175: 552 if unassigned == 750 else 500, 177: 549, 181: 576, 247: 549})
    return [fixed.get(code, w) for code, w in zip(range(32, 256), widths)]


def symbol_table(source):
    _, by_code = parse_afm(source.read("Symbol"))
    return [600 if code in (30, 31, 240, 255) or 127 <= code <= 160 else by_code[code] for code in range(30, 256)]


def emit(name, first, widths):
    print(f"// Codes {first} to 255.")
    print(f"const std::array<short, {len(widths)}> {name} = {{")
    for i in range(0, len(widths), 16):
        print("    " + ", ".join(str(w) for w in widths[i:i + 16]) + ",")
    print("};")
    print()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_font_widths.py PDFBOX_JAR_OR_AFM_FOLDER > pdf/fontwidths.cpp")
    src = AfmSource(sys.argv[1])
    arial = with_exceptions(text_table(src, "Helvetica", 750), 750)
    arial_bold = with_exceptions(text_table(src, "Helvetica-Bold", 750), 750)
    times = [with_exceptions(text_table(src, f, 778), 778)
             for f in ("Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic")]
    courier = text_table(src, "Courier", 600)
    assert set(courier) == {600}
    symbol = symbol_table(src)
    # The rows the metric sets are checked against.
    assert arial[:8] == [278, 278, 355, 556, 556, 889, 667, 191]
    assert arial_bold[:8] == [278, 333, 474, 556, 556, 889, 722, 238]
    assert times[0][:8] == [250, 333, 408, 500, 500, 833, 778, 180]
    assert times[1][:8] == [250, 333, 555, 500, 500, 1000, 833, 278]
    assert symbol[:8] == [600, 600, 250, 333, 713, 500, 549, 833]
    assert arial[128 - 32] == 556 and times[0][128 - 32] == 500

    print("// Generated by tools/gen_font_widths.py from the AFM metrics of the standard 14 PDF fonts.")
    print("// Do not edit by hand.")
    print()
    print('#include "pdf/FontMetrics.h"')
    print()
    print("namespace fontwidths {")
    print()
    emit("Arial", 32, arial)
    emit("ArialBold", 32, arial_bold)
    emit("TimesNewRoman", 32, times[0])
    emit("TimesNewRomanBold", 32, times[1])
    emit("TimesNewRomanItalic", 32, times[2])
    emit("TimesNewRomanBoldItalic", 32, times[3])
    emit("CourierNew", 32, courier)
    emit("Symbol", 30, symbol)
    print("} // namespace fontwidths")


if __name__ == "__main__":
    main()
