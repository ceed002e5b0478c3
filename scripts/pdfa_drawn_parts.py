#!/usr/bin/python3
"""Prints what the pages of a PDF draw that PDF/A-1b with an RGB output intent forbids,
one line each, or "allowed": DeviceCMYK colours and images, interpolated or softly masked
images and images kept in other files, transfer functions and transparency in graphics
states, fonts whose program is not embedded as one of their kind, font programs that
fontTools cannot read whole, Type 0 fonts whose CMap (or a CMap it uses) is neither
predefined nor embedded or that map to CIDs past 65,535, values past PDF/A-1's
implementation limits (in content, and in every object of the file), DeviceN spaces of more
than 8 colourants, streams kept in other files and saved states nested deeper than 28.
Forms, annotations' appearances among them, are followed into their content."""
import io
import re
import sys
import tempfile

import pikepdf
from fontTools import t1Lib
from fontTools.cffLib import CFFFontSet
from fontTools.misc import psLib
from fontTools.ttLib import TTFont

PREDEFINED_CMAPS = {"Identity-H", "Identity-V", "GB-EUC-H", "GB-EUC-V", "GBpc-EUC-H", "GBpc-EUC-V",
                    "GBK-EUC-H", "GBK-EUC-V", "GBKp-EUC-H", "GBKp-EUC-V", "GBK2K-H", "GBK2K-V",
                    "UniGB-UCS2-H", "UniGB-UCS2-V", "UniGB-UTF16-H", "UniGB-UTF16-V", "B5pc-H", "B5pc-V",
                    "HKscs-B5-H", "HKscs-B5-V", "ETen-B5-H", "ETen-B5-V", "ETenms-B5-H", "ETenms-B5-V",
                    "CNS-EUC-H", "CNS-EUC-V", "UniCNS-UCS2-H", "UniCNS-UCS2-V", "UniCNS-UTF16-H",
                    "UniCNS-UTF16-V", "83pv-RKSJ-H", "90ms-RKSJ-H", "90ms-RKSJ-V", "90msp-RKSJ-H",
                    "90msp-RKSJ-V", "90pv-RKSJ-H", "Add-RKSJ-H", "Add-RKSJ-V", "EUC-H", "EUC-V",
                    "Ext-RKSJ-H", "Ext-RKSJ-V", "H", "V", "UniJIS-UCS2-H", "UniJIS-UCS2-V",
                    "UniJIS-UCS2-HW-H", "UniJIS-UCS2-HW-V", "UniJIS-UTF16-H", "UniJIS-UTF16-V",
                    "KSC-EUC-H", "KSC-EUC-V", "KSCms-UHC-H", "KSCms-UHC-V", "KSCms-UHC-HW-H",
                    "KSCms-UHC-HW-V", "KSCpc-EUC-H", "UniKS-UCS2-H", "UniKS-UCS2-V", "UniKS-UTF16-H",
                    "UniKS-UTF16-V"}


def within_limits(value, top=True):
    """Whether a value keeps within PDF/A-1's limits (ISO 19005-1, 6.1.12); an object it
    refers to is judged as an object of its own."""
    if not top and getattr(value, "is_indirect", False):
        return True
    if isinstance(value, bool):
        return True
    if isinstance(value, int):
        return -2**31 <= value <= 2**31 - 1
    if isinstance(value, pikepdf.Name):
        return len(str(value)) - 1 <= 127
    if isinstance(value, pikepdf.String):
        return len(bytes(value)) <= 65535
    if isinstance(value, pikepdf.Array) and len(value) > 8191:
        return False
    if isinstance(value, (pikepdf.Array, list)):
        return all(within_limits(item, False) for item in value)
    if isinstance(value, pikepdf.Dictionary) or isinstance(value, pikepdf.Stream):
        return len(value.keys()) <= 4095 and \
            all(len(key) - 1 <= 127 and within_limits(value[key], False) for key in value.keys())
    try:
        return abs(float(value)) <= 32767
    except (TypeError, ValueError):
        return True


def whole_truetype(data):
    font = TTFont(io.BytesIO(data))
    head = font["head"]
    if font.sfntVersion not in ("\0\1\0\0", "true") or head.magicNumber != 0x5F0F3CF5 or \
            not 16 <= head.unitsPerEm <= 16384:
        return False
    for tag in ("hhea", "maxp", "hmtx"):
        font[tag]
    # Readers cut the last glyph at the glyf table's end where loca's last entry passes it.
    locations = font["loca"].locations
    locations[-1] = min(locations[-1], font.reader.tables["glyf"].length)
    glyf = font["glyf"]
    for name in font.getGlyphOrder():
        glyf[name]
    return True


def whole_type1(stream, data):
    lengths = [int(stream.get(key, 0)) for key in ("/Length1", "/Length2", "/Length3")]
    if lengths[0] <= 0 or lengths[1] <= 0 or sum(lengths) > len(data) or \
            not data[:lengths[0]].rstrip().endswith(b"eexec"):
        return False
    with tempfile.NamedTemporaryFile(suffix=".pfa") as file:
        # fontTools finds the private part's end by the trailer, which some programs lack.
        file.write(data[:lengths[0] + lengths[1]] + b"\n" + b"0" * 512 + b"\ncleartomark\n")
        file.flush()
        data = t1Lib.T1Font(file.name, kind="OTHER").data
    # Run as a PostScript interpreter runs it; fontTools' unpacking of the result refuses
    # the empty subroutine slots of subset fonts, which readers take.
    interpreter = psLib.PSInterpreter()
    interpreter.interpret(b"/Helvetica 4 dict dup /Encoding StandardEncoding put definefont pop")
    interpreter.interpret(data)
    fonts = interpreter.dictstack[0]["FontDirectory"].value
    return any("Private" in font.value and "CharStrings" in font.value
               for name, font in fonts.items() if name != "Helvetica")


def whole_cff(data):
    fonts = CFFFontSet()
    fonts.decompile(io.BytesIO(data), None)
    for name in fonts.fontNames:
        top = fonts[name]
        for glyph in top.CharStrings.keys():
            top.CharStrings[glyph].decompile()
        top.Private if not hasattr(top, "FDArray") else [fd.Private for fd in top.FDArray]
    return len(fonts.fontNames) > 0


JUDGED_PROGRAMS = {}


def whole_program(key, stream):
    """A font program fontTools reads whole, as the key that names it says it is; each
    program is read once however many descriptors name it."""
    if not isinstance(stream, pikepdf.Stream):
        return False
    judged = (key, stream.objgen)
    if judged not in JUDGED_PROGRAMS:
        JUDGED_PROGRAMS[judged] = read_whole(key, stream)
    return JUDGED_PROGRAMS[judged]


def read_whole(key, stream):
    try:
        data = bytes(stream.read_bytes())
        if key == "/FontFile2":
            return whole_truetype(data)
        if key == "/FontFile":
            return whole_type1(stream, data)
        return stream.get("/Subtype") in ("/Type1C", "/CIDFontType0C") and whole_cff(data)
    except Exception:
        return False


def reachable(value, seen):
    """Every dictionary and stream the value reaches, each once."""
    if isinstance(value, (pikepdf.Dictionary, pikepdf.Stream, pikepdf.Array)):
        if value.is_indirect:
            if value.objgen in seen:
                return
            seen.add(value.objgen)
        if not isinstance(value, pikepdf.Array):
            yield value
        for item in (value if isinstance(value, pikepdf.Array) else [value[key] for key in value.keys()]):
            yield from reachable(item, seen)


def lzw_or_jpx(filters):
    if isinstance(filters, pikepdf.Array):
        return any(lzw_or_jpx(item) for item in filters)
    return filters in ("/LZWDecode", "/LZW", "/JPXDecode")


def copied_objects(resources, found):
    for value in reachable(resources, set()):
        if not within_limits(value):
            found.append("object past the limits")
        if isinstance(value, pikepdf.Stream) and any(k in value for k in ("/F", "/FFilter", "/FDecodeParms")):
            found.append("stream kept in another file")
        if isinstance(value, pikepdf.Stream) and "/OC" in value:
            found.append("optional content")
        if isinstance(value, pikepdf.Stream) and lzw_or_jpx(value.get("/Filter")):
            found.append("stream coded in a refused filter")
        for key in ("/FontFile", "/FontFile2", "/FontFile3"):
            if key in value and not whole_program(key, value[key]):
                found.append("font program not whole " + key)


def cmap_known(encoding, depth=0):
    """A CMap every reader holds, or an embedded one within the CIDs PDF/A-1 allows whose
    used CMaps are known too."""
    if isinstance(encoding, pikepdf.Name):
        return str(encoding)[1:] in PREDEFINED_CMAPS
    if not isinstance(encoding, pikepdf.Stream) or depth > 8:
        return False
    if "/UseCMap" in encoding and not cmap_known(encoding.UseCMap, depth + 1):
        return False
    program = encoding.read_bytes()
    used = re.findall(rb"/([^\s/\[\]<>()]+)\s+usecmap", program)
    return all(name.decode("latin-1") in PREDEFINED_CMAPS for name in used) and \
        largest_cid(program) <= 65535


def largest_cid(program):
    """The largest CID the CMap program maps a code to (ISO 19005-1 allows 65,535)."""
    largest = 0
    for kind, body in re.findall(rb"begin(cid|notdef)(?:char|range)(.*?)end\1(?:char|range)", program, re.S):
        for entry in re.findall(rb"((?:<[0-9A-Fa-f\s]*>\s*){1,2})([-+.0-9]+)", body):
            codes = [int(code, 16) for code in re.findall(rb"<([0-9A-Fa-f\s]*)>", entry[0])]
            span = codes[1] - codes[0] if len(codes) == 2 else 0
            largest = max(largest, float(entry[1]) + max(span, 0))
    return largest


def program_of_kind(descriptor, subtype):
    """The program the font's kind names, under its key, begins as such a program does."""
    def head(key):
        stream = descriptor.get(key)
        return bytes(stream.read_bytes()[:16]) if isinstance(stream, pikepdf.Stream) else b""
    if subtype in ("/TrueType", "/CIDFontType2"):
        data = head("/FontFile2")
        return len(data) >= 12 and data[:4] in (b"\0\1\0\0", b"true") and data[4:6] != b"\0\0"
    compact = descriptor.get("/FontFile3")
    cff = head("/FontFile3")
    cff_ok = len(cff) >= 4 and cff[0] == 1 and cff[2] >= 4 and 1 <= cff[3] <= 4
    if subtype == "/CIDFontType0":
        return compact is not None and compact.get("/Subtype") == "/CIDFontType0C" and cff_ok
    if "/FontFile" in descriptor:
        return head("/FontFile").startswith((b"%!PS-AdobeFont", b"%!FontType1"))
    return compact is not None and compact.get("/Subtype") == "/Type1C" and cff_ok


def cmyk(space):
    if isinstance(space, pikepdf.Name):
        return space in ("/DeviceCMYK", "/CMYK")
    if isinstance(space, pikepdf.Array) and len(space) > 1:
        family = space[0]
        if family in ("/Indexed", "/I"):
            return cmyk(space[1])
        if family in ("/Separation", "/DeviceN"):
            return cmyk(space[2])
    return False


def devicen_colourants(space):
    """The most colourants of a DeviceN space the colour space is or is built on."""
    if not isinstance(space, pikepdf.Array) or len(space) < 2:
        return 0
    if space[0] == "/DeviceN":
        return max(len(space[1]), devicen_colourants(space[2]))
    if space[0] in ("/Indexed", "/I", "/Pattern"):
        return devicen_colourants(space[1])
    if space[0] == "/Separation":
        return devicen_colourants(space[2])
    return 0


def fonts(resources, found):
    for name, font in resources.get("/Font", {}).items():
        for part in [font] + list(font.get("/DescendantFonts", [])):
            if part.get("/Subtype") == "/Type0":
                if not cmap_known(part.get("/Encoding")):
                    found.append("CMap neither predefined nor embedded within the limits " + str(name))
                continue
            if part.get("/Subtype") == "/Type3":
                continue
            if not program_of_kind(part.get("/FontDescriptor", pikepdf.Dictionary()), part.get("/Subtype")):
                found.append("font program not embedded as its kind " + str(name))


def state(gs, found):
    if "/TR" in gs or gs.get("/TR2", "/Default") != "/Default":
        found.append("transfer function")
    if gs.get("/ca", 1) < 1 or gs.get("/CA", 1) < 1 or gs.get("/SMask", "/None") != "/None":
        found.append("transparency")


def image(img, found):
    if img.get("/Interpolate", False):
        found.append("interpolated image")
    if "/SMask" in img:
        found.append("soft mask")
    if cmyk(img.get("/ColorSpace", pikepdf.Name("/DeviceGray"))):
        found.append("DeviceCMYK image")
    if "/F" in img or "/FFilter" in img:
        found.append("image kept in another file")


def walk(stream, resources, found, depth=0):
    fonts(resources, found)
    copied_objects(resources, found)
    spaces = resources.get("/ColorSpace", {})
    if any(devicen_colourants(spaces[name]) > 8 for name in spaces.keys()):
        found.append("DeviceN space of more than 8 colourants")
    saved = 0
    for operands, op in pikepdf.parse_content_stream(stream):
        op = str(op)
        if op != "INLINE IMAGE" and not within_limits(list(operands)):
            found.append("operand past the limits")
        if op == "q":
            saved += 1
            if saved > 28:
                found.append("saved states nested deeper than 28")
        elif op == "Q":
            saved = max(0, saved - 1)
        elif op in ("k", "K"):
            found.append("DeviceCMYK colour")
        elif op in ("cs", "CS"):
            name = operands[0]
            device = name in ("/DeviceGray", "/DeviceRGB", "/DeviceCMYK", "/Pattern")
            if cmyk(name if device else spaces.get(name, name)):
                found.append("DeviceCMYK colour space")
        elif op == "gs":
            state(resources.ExtGState[operands[0]], found)
        elif op == "INLINE IMAGE":
            inline = operands[0]
            if cmyk(pikepdf.Name(inline.colorspace)):
                found.append("DeviceCMYK image")
            if inline.obj.get("/Interpolate", False):
                found.append("interpolated image")
        elif op == "Do" and depth < 32:
            xobject = resources.XObject[operands[0]]
            if not isinstance(xobject, pikepdf.Stream):
                found.append("XObject that is no stream")
            elif xobject.Subtype == "/Image":
                image(xobject, found)
            else:
                walk(xobject, xobject.get("/Resources", resources), found, depth + 1)


def main():
    pdf = pikepdf.open(sys.argv[1])
    found = []
    for page in pdf.pages:
        resources = page.obj.get("/Resources", pikepdf.Dictionary())
        walk(page.obj, resources, found)
        for annot in page.obj.get("/Annots", pikepdf.Array()):
            look = annot.get("/AP", pikepdf.Dictionary()).get("/N")
            if isinstance(look, pikepdf.Stream):
                walk(look, look.get("/Resources", resources), found, 1)
    if not all(within_limits(obj) for obj in pdf.objects):
        found.append("object past the limits")
    print("\n".join(sorted(set(found))) if found else "allowed")


main()
