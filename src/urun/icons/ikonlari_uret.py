#!/usr/bin/env python3
"""Writes the stock icons of the catalogue grids as SVG files into this folder.

Run it after changing a drawing here; the SVG files are what the program compiles in.
Small icons are drawn on a 16 x 16 grid so they stay crisp at 16 and 24 pixels; the
purchase/basket markers are 64 x 16 with one fixed slot per digit.
"""
import os

KLASOR = os.path.dirname(os.path.abspath(__file__))

YESIL, YESIL_KOYU = "#2e9e3e", "#1b6b27"
KIRMIZI, KIRMIZI_KOYU = "#d9302c", "#8f1a17"
TURUNCU, TURUNCU_KOYU = "#f08a12", "#9a5200"
MAVI, MAVI_KOYU = "#1f6fc5", "#124781"
MOR, MOR_KOYU = "#7b4bb7", "#4c2a7a"
TURKUAZ = "#0f7c8c"
GRI, GRI_KOYU = "#6b6f78", "#40434a"


def svg(govde, genislik=16, yukseklik=16):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{genislik}" height="{yukseklik}" '
            f'viewBox="0 0 {genislik} {yukseklik}">\n{govde}\n</svg>\n')


def daire(renk, kenar):
    return f'<circle cx="8" cy="8" r="7" fill="{renk}" stroke="{kenar}" stroke-width="1"/>'


def cizgi(d, renk="#ffffff", kalinlik=2.0):
    return (f'<path d="{d}" fill="none" stroke="{renk}" stroke-width="{kalinlik}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def kamyon(renk, koyu):
    return "\n".join([
        f'<rect x="0.8" y="3.5" width="9.2" height="7.5" rx="0.8" fill="{renk}" stroke="{koyu}" stroke-width="0.8"/>',
        f'<path d="M10.6 6 H13 L15.3 8.6 V11 H10.6 Z" fill="{renk}" stroke="{koyu}" stroke-width="0.8" stroke-linejoin="round"/>',
        '<path d="M11.4 6.9 H12.6 L14 8.5 H11.4 Z" fill="#dff0ff"/>',
        f'<circle cx="4" cy="12.3" r="1.9" fill="{koyu}"/><circle cx="4" cy="12.3" r="0.7" fill="#ffffff"/>',
        f'<circle cx="12.6" cy="12.3" r="1.9" fill="{koyu}"/><circle cx="12.6" cy="12.3" r="0.7" fill="#ffffff"/>',
    ])


def pano(renk, koyu):
    return "\n".join([
        f'<rect x="2.5" y="2.5" width="11" height="12.5" rx="1.2" fill="#ffffff" stroke="{koyu}" stroke-width="1.2"/>',
        f'<rect x="5.2" y="1" width="5.6" height="3.2" rx="0.8" fill="{renk}"/>',
        cizgi("M5 7.2 H11", renk, 1.3), cizgi("M5 9.7 H11", renk, 1.3), cizgi("M5 12.2 H9", renk, 1.3),
    ])


def fabrika(govde, koyu, pencere):
    return "\n".join([
        f'<path d="M0.8 15 V7.2 L4.8 9.4 V7.2 L8.8 9.4 V7.2 L12 9 V1.5 H14.8 V15 Z" fill="{govde}" '
        f'stroke="{koyu}" stroke-width="0.8" stroke-linejoin="round"/>',
        f'<rect x="2.2" y="11" width="2" height="2" fill="{pencere}"/>',
        f'<rect x="6.2" y="11" width="2" height="2" fill="{pencere}"/>',
        f'<rect x="10.2" y="11" width="2" height="2" fill="{pencere}"/>',
    ])


def sepet(renk, koyu, dx=0.0, dy=0.0, olcek=1.0):
    icerik = "\n".join([
        cizgi("M4.6 6.6 L7 2.6", koyu, 1.4), cizgi("M11.4 6.6 L9 2.6", koyu, 1.4),
        f'<path d="M1.2 6.5 H14.8 L13.2 14 H2.8 Z" fill="{renk}" stroke="{koyu}" stroke-width="0.9" stroke-linejoin="round"/>',
        cizgi("M5.3 8.6 V12", "#ffffff", 1.1), cizgi("M8 8.6 V12", "#ffffff", 1.1),
        cizgi("M10.7 8.6 V12", "#ffffff", 1.1),
    ])
    return f'<g transform="translate({dx} {dy}) scale({olcek})">{icerik}</g>'


def rakam_kutusu(rakam, renk, koyu, x):
    yol = {"1": "M6.8 5.2 L8.9 3.8 V12.4", "2": "M5.6 6 C5.6 3 10.6 3 10.6 5.9 C10.6 7.9 7.4 9.4 5.6 12.4 H10.8"}[rakam]
    return (f'<g transform="translate({x} 0)"><rect x="0.8" y="0.8" width="14.4" height="14.4" rx="3" '
            f'fill="{renk}" stroke="{koyu}" stroke-width="0.9"/>{cizgi(yol, "#ffffff", 2.0)}</g>')


def stok_ikonu(kod):
    parcalar = []
    if "1" in kod:
        parcalar.append(rakam_kutusu("1", YESIL, YESIL_KOYU, 0))
    if "2" in kod:
        parcalar.append(rakam_kutusu("2", MAVI, MAVI_KOYU, 16))
    if "3" in kod:
        parcalar.append(f'<g transform="translate(32 0)">{sepet(TURUNCU, TURUNCU_KOYU)}</g>')
    if "4" in kod:
        parcalar.append(f'<g transform="translate(48 0)">'
                        f'{sepet("#c39be0", MOR_KOYU, 3.2, -0.6, 0.8)}{sepet(MOR, MOR_KOYU, -0.4, 2.6, 0.8)}</g>')
    return svg("\n".join(parcalar), 64, 16)


def muadil(renk, koyu):
    return "\n".join([
        f'<circle cx="8" cy="8" r="7.3" fill="#ffffff" stroke="{koyu}" stroke-width="0.8"/>',
        cizgi("M3 5.8 H12", renk, 2.0), cizgi("M9.6 3.4 L12.3 5.8 L9.6 8.2", renk, 2.0),
        cizgi("M13 10.2 H4", renk, 2.0), cizgi("M6.4 7.8 L3.7 10.2 L6.4 12.6", renk, 2.0),
    ])


IKONLAR = {
    # Stock status codes.
    "durum_1var": daire(YESIL, YESIL_KOYU) + cizgi("M4.4 8.3 L7 10.8 L11.6 5.4"),
    "durum_5yok": daire(KIRMIZI, KIRMIZI_KOYU) + cizgi("M5.2 5.2 L10.8 10.8 M10.8 5.2 L5.2 10.8"),
    "durum_2krt": daire(TURUNCU, TURUNCU_KOYU) + cizgi("M8 4 V8.8", "#ffffff", 2.2)
    + '<circle cx="8" cy="11.8" r="1.3" fill="#ffffff"/>',
    "durum_3yol": kamyon(MAVI, MAVI_KOYU),
    "durum_4su": pano(MOR, MOR_KOYU),
    "durum_s4": pano(MOR, MOR_KOYU)
    + f'<circle cx="11.3" cy="11.3" r="3" fill="#ffffff" stroke="{MOR_KOYU}" stroke-width="1.4"/>'
    + cizgi("M13.4 13.4 L15.3 15.3", MOR_KOYU, 1.8),
    "durum_3ara": '<path d="M4.3 1.8 C5 1.3 5.8 1.5 6.2 2.1 L7.6 4.3 C8 5 7.8 5.8 7.3 6.2 L6.4 6.9 '
    'C7.2 8.6 8.5 9.9 10.1 10.7 L10.9 9.8 C11.4 9.3 12.2 9.1 12.8 9.5 L15 10.9 C15.6 11.3 15.8 12.1 '
    f'15.3 12.8 L14.4 14 C13.8 14.8 12.8 15.1 11.9 14.8 C7 13.3 3.1 9.4 1.6 4.5 C1.3 3.6 1.6 2.6 '
    f'2.4 2.1 Z" fill="{TURKUAZ}" stroke="#0a545f" stroke-width="0.7"/>',
    "durum_3mal": '<path d="M1.5 7.5 L8 5 L14.5 7.5 V14.5 H1.5 Z" fill="#c8873f" stroke="#7a4a1c" '
    'stroke-width="0.9" stroke-linejoin="round"/>'
    + cizgi("M1.5 7.5 H14.5", "#7a4a1c", 0.9) + cizgi("M5.5 11.5 H10.5", "#7a4a1c", 1.0)
    + cizgi("M8 0.8 V7.6", YESIL, 2.0) + cizgi("M5.4 5.2 L8 7.8 L10.6 5.2", YESIL, 2.0),
    "durum_3top": fabrika("#8a8f98", GRI_KOYU, "#ffd24a"),
    # Other coded cells.
    "fabrika": fabrika(MAVI, MAVI_KOYU, "#ffffff")
    + f'<circle cx="13.4" cy="4.2" r="2.4" fill="{YESIL}" stroke="#ffffff" stroke-width="0.8"/>',
    "muadil": muadil(MAVI, MAVI_KOYU),
    "muadil_var": muadil(YESIL, YESIL_KOYU),
    "muadil_yok": muadil(KIRMIZI, KIRMIZI_KOYU),
    "tamamlayici": '<path d="M1.5 5 H5.2 C4.6 2.2 9 2.2 8.4 5 H12 V8.6 C14.8 8 14.8 12.4 12 11.8 V15 '
    'H1.5 Z" fill="#13918a" stroke="#0b5e59" stroke-width="0.9" stroke-linejoin="round"/>',
    "kampanya_net": f'<path d="M1.2 8.6 L7.6 2.2 H14.6 V9 L8.2 15.4 Z" fill="{KIRMIZI}" '
    f'stroke="{KIRMIZI_KOYU}" stroke-width="0.9" stroke-linejoin="round"/>'
    '<circle cx="11.6" cy="5.2" r="1.3" fill="#ffffff"/>'
    + cizgi("M5.4 9.2 L8.4 12.2 M6.8 7.8 L9.8 10.8", "#ffffff", 1.3),
    "kampanya_yuzde": daire(KIRMIZI, KIRMIZI_KOYU)
    + '<circle cx="5.4" cy="5.6" r="1.6" fill="none" stroke="#ffffff" stroke-width="1.3"/>'
    + '<circle cx="10.6" cy="10.4" r="1.6" fill="none" stroke="#ffffff" stroke-width="1.3"/>'
    + cizgi("M11.2 4.6 L4.8 11.4", "#ffffff", 1.5),
    "not": '<path d="M2.5 1 H10 L13.8 4.8 V15 H2.5 Z" fill="#ffe066" stroke="#a88400" '
    'stroke-width="0.9" stroke-linejoin="round"/>'
    '<path d="M10 1 V4.8 H13.8 Z" fill="#e0b800" stroke="#a88400" stroke-width="0.7" stroke-linejoin="round"/>'
    + cizgi("M4.6 7.4 H11.6", "#8a6c00", 1.1) + cizgi("M4.6 9.9 H11.6", "#8a6c00", 1.1)
    + cizgi("M4.6 12.4 H9.4", "#8a6c00", 1.1),
    "resim": f'<rect x="1" y="2.5" width="14" height="11" rx="1.2" fill="#e8f1fb" stroke="{MAVI_KOYU}" stroke-width="1"/>'
    '<circle cx="5" cy="6" r="1.5" fill="#f5b400"/>'
    f'<path d="M2 12.5 L6.2 8.2 L9 11 L11 9 L14 12.5 Z" fill="{YESIL}"/>',
}

STOK_KODLARI = ["1", "2", "3", "4", "12", "13", "14", "23", "24", "34", "123", "124", "234", "1234"]


def main():
    for ad, govde in IKONLAR.items():
        with open(os.path.join(KLASOR, ad + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(govde))
    for kod in STOK_KODLARI:
        with open(os.path.join(KLASOR, f"stok_{kod}.svg"), "w", encoding="utf-8") as f:
            f.write(stok_ikonu(kod))


if __name__ == "__main__":
    main()
