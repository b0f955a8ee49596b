#!/usr/bin/env python3
"""Makes the browser build's content from a native build's: StreamingAssets/ and Resources/ as
they are, but each font cut down to the characters the game can draw: those of the content's
texts, those the code writes itself (string literals of the sources), printable ASCII, Latin-1
and general punctuation. That draws every text of the game the same and keeps the page small.
Usage: web-content.py NATIVE_BUILD_FOLDER SOURCE_FOLDER OUTPUT_FOLDER
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

TEXT_SUFFIXES = ('.json', '.txt')
SOURCE_SUFFIXES = ('.cpp', '.h')
# Ranges always kept: printable ASCII, Latin-1's letters and signs, general punctuation.
ALWAYS = [(0x20, 0x7e), (0xa0, 0xff), (0x2010, 0x206f)]
FONT_SUFFIXES = ('.ttf', '.ttc', '.otf')
# Bounds on what is read as text: the content's texts are small.
MAX_TEXT_BYTES = 16 * 1024 * 1024
MAX_ENTRIES = 100000


def texts_of(root):
    """Every text file below root, and every text entry of the bundles (zip files) there."""
    count = 0
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            path = os.path.join(folder, name)
            count += 1
            if count > MAX_ENTRIES:
                sys.exit('web-content: more than %d files in %s' % (MAX_ENTRIES, root))
            if name.endswith(TEXT_SUFFIXES):
                if os.path.getsize(path) <= MAX_TEXT_BYTES:
                    with open(path, 'rb') as f:
                        yield f.read()
            elif zipfile.is_zipfile(path):
                with zipfile.ZipFile(path) as bundle:
                    for entry in bundle.infolist():
                        if entry.filename.endswith(TEXT_SUFFIXES) and entry.file_size <= MAX_TEXT_BYTES:
                            yield bundle.read(entry)


def source_characters(root):
    """The characters the code writes: \\uXXXX escapes and non-ASCII characters of its sources."""
    found = set()
    for folder, _, files in os.walk(root):
        for name in files:
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            with open(os.path.join(folder, name), encoding='utf-8', errors='ignore') as f:
                text = f.read(MAX_TEXT_BYTES)
            found.update(c for c in text if ord(c) > 0x7f)
            found.update(chr(int(code, 16)) for code in re.findall(r'\\u([0-9A-Fa-f]{4})', text))
    return found


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    native, sources, output = sys.argv[1:]
    characters = {chr(c) for low, high in ALWAYS for c in range(low, high + 1)}
    for part in ('Resources', 'StreamingAssets'):
        for text in texts_of(os.path.join(native, part)):
            characters.update(text.decode('utf-8', errors='ignore'))
    for part in ('src', 'app'):
        characters.update(source_characters(os.path.join(sources, part)))
    characters = sorted(c for c in characters if c.isprintable() or c == ' ')

    staging = output + '.new'
    shutil.rmtree(staging, ignore_errors=True)
    for part in ('Resources', 'StreamingAssets'):
        shutil.copytree(os.path.join(native, part), os.path.join(staging, part))
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt', delete=False) as f:
        f.write(''.join(characters))
        chars_file = f.name
    try:
        for folder, _, files in os.walk(staging):
            for name in files:
                if not name.endswith(FONT_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                subset = path + '.subset'
                # The first face of a collection is the one the engine opens.
                subprocess.run(['pyftsubset', path, '--text-file=' + chars_file,
                                '--output-file=' + subset, '--font-number=0',
                                '--layout-features=*', '--name-IDs=*', '--notdef-outline',
                                '--drop-tables+=FFTM'],
                               check=True)
                os.replace(subset, path)
    finally:
        os.unlink(chars_file)
    shutil.rmtree(output, ignore_errors=True)
    os.replace(staging, output)


if __name__ == '__main__':
    main()
