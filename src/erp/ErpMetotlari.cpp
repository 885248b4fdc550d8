#include "erp/ErpMetotlari.h"

#include <iterator>

namespace {

// Header methods. Nos. 8, 58, 74, 72 and 148 are the five dates of a document; it carries one.
const TErpAlan UstAlanlari[] = {
    {4, "cari_kodu"},   {6, "belge_no"},       {8, "tarih"},      {58, "tarih"},
    {72, "tarih"},      {74, "tarih"},         {148, "tarih"},    {16, "ozel_kod"},
    {20, "aciklama"},   {42, "nakliye_tutar"}, {56, "kdv_dahil"}, {62, "plasiyer_kodu"},
    {68, "proje_kodu"}, {102, "acik", 0},      {104, "acik", 1},  {106, "acik", 2},
    {108, "acik", 3},   {110, "acik", 4},      {112, "acik", 5},  {114, "acik", 6},
    {116, "acik", 7},   {118, "acik", 8},      {120, "acik", 9},  {122, "acik", 10},
    {124, "acik", 11},  {126, "acik", 12},     {128, "acik", 13},
};

// Line methods. No. 158 and no. 32 both take the unit read back as no. 157.
const TErpAlan KalemAlanlari[] = {
    {8, "miktar"},       {18, "brut_fiyat"}, {22, "kdv_orani"}, {24, "isk1"},
    {26, "isk2"},        {192, "isk3"},      {234, "isk4"},     {236, "isk5"},
    {238, "isk6"},       {32, "birim2"},     {158, "birim"},    {36, "fiyat"},
    {38, "kosul_fiyat"}, {84, "kosul_oran"}, {54, "aciklama"},  {104, "proje_kodu"},
    {112, "depo_kodu"},
};

template <typename T> const TErpAlan* bul(const T& tablo, int no) {
    for (const TErpAlan& a : tablo)
        if (a.no == no)
            return &a;
    return nullptr;
}

} // namespace

const TErpAlan* FatUstAlani(int no) {
    return bul(UstAlanlari, no);
}

const TErpAlan* FatKalemAlani(int no) {
    return bul(KalemAlanlari, no);
}
