#pragma once

#include <QString>

// The document API's method numbers and the named fields they set. The transfer's building
// sequence is written with the numbers (header no. 116 := the note's first piece), and this
// one table says what each number means in the document the server saves.

// A field of the document: its key in the saved document, and for the explanation fields the
// place (0..13) in "acik".
struct TErpAlan {
    int no;
    const char* anahtar;
    int acikSirasi = -1;
};

// The header field set by header method `no`; nullptr when the number is not one of them.
const TErpAlan* FatUstAlani(int no);
// The line field set by line method `no`; nullptr when the number is not one of them.
const TErpAlan* FatKalemAlani(int no);
