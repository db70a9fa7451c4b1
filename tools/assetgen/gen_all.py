"""Regenerates every generated file under assets/ and docs/art, docs/maps. Run with Debian's python3:
    /usr/bin/python3 tools/assetgen/gen_all.py
Needs python3-numpy and oggenc (vorbis-tools); python3-fontforge for the fonts. Fixed seeds: two runs
give the same files."""
import os

import gen_data
import gen_images
import gen_maps
import gen_sounds

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

if __name__ == "__main__":
    gen_data.main(ROOT)
    gen_maps.main(ROOT)
    gen_images.main(ROOT)
    gen_sounds.main(ROOT)
    try:
        import gen_fonts
        gen_fonts.main(ROOT)
    except ImportError:
        print("fontforge is not available: fonts left as they are")
