// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalog/MdbText.h"

#include <QByteArray>

#include <vector>

namespace catalog {

void appendJet4Text(const unsigned char* p, size_t n, QString* out) {
    if (n >= 2 && p[0] == 0xff && p[1] == 0xfe) {
        p += 2;
        n -= 2;
        // At most one character per byte; written in place, then cut to what was written.
        const qsizetype start = out->size();
        out->resize(start + qsizetype(n));
        char16_t* const begin = reinterpret_cast<char16_t*>(out->data()) + start;
        char16_t* d = begin;
        bool compressed = true;
        while (n > 0) {
            if (*p == 0) {
                compressed = !compressed;
                ++p;
                --n;
            } else if (compressed) {
                *d++ = char16_t(*p);
                ++p;
                --n;
            } else if (n >= 2) {
                *d++ = char16_t(p[0] | (p[1] << 8));
                p += 2;
                n -= 2;
            } else {
                break;  // a stray odd byte, as libmdb also drops it
            }
        }
        out->truncate(start + qsizetype(d - begin));
        return;
    }
    const size_t chars = n / 2;
    const qsizetype start = out->size();
    out->resize(start + qsizetype(chars));
    char16_t* d = reinterpret_cast<char16_t*>(out->data()) + start;
    for (size_t i = 0; i < chars; ++i) d[i] = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
}

Jet3TextDecoder::Jet3TextDecoder(int codePage) {
    m_iconv = (iconv_t)-1;
    if (codePage > 0 && codePage != 1200 && codePage != 1201)
        m_iconv = iconv_open("UTF-16LE", QByteArray("CP" + QByteArray::number(codePage)).constData());
    if (m_iconv == (iconv_t)-1) m_iconv = iconv_open("UTF-16LE", "CP1252");
}

Jet3TextDecoder::~Jet3TextDecoder() {
    if (m_iconv != (iconv_t)-1) iconv_close(m_iconv);
}

void Jet3TextDecoder::append(const unsigned char* p, size_t n, QString* out) {
    bool ascii = true;
    for (size_t i = 0; i < n && ascii; ++i) ascii = p[i] < 0x80;
    if (ascii || m_iconv == (iconv_t)-1) {
        out->append(QLatin1StringView(reinterpret_cast<const char*>(p), qsizetype(n)));
        return;
    }
    // A byte of a single-byte code page gives at most two UTF-16 units.
    std::vector<char> buffer(n * 4 + 4);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(p));
    size_t inLeft = n;
    char* o = buffer.data();
    size_t outLeft = buffer.size();
    iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(m_iconv, &in, &inLeft, &o, &outLeft) == size_t(-1)) {
            // A byte the code page leaves undefined: show a question mark, as libmdb does.
            if (inLeft == 0 || outLeft < 2) break;
            ++in;
            --inLeft;
            *o++ = '?';
            *o++ = 0;
            outLeft -= 2;
        }
    }
    out->append(QStringView(reinterpret_cast<const char16_t*>(buffer.data()), qsizetype((o - buffer.data()) / 2)));
}

}  // namespace catalog
