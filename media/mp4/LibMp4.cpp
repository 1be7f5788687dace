#include "media/mp4/LibMp4.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "storeutil/StatusStrUtils.h"
#include "media/GlobalInfoBase.h"
#include "media/access/StreamBase.h"
#include "media/mp4/Mp4BoxReader.h"

namespace LibMp4_ {

#define FCC(a, b, c, d) MP4_FOURCC(a, b, c, d)

typedef int (*ReadFn)(StreamBase *, MP4_Box_s *);
typedef void (*FreeFn)(MP4_Box_s *);

struct BoxFunction
{
    uint32_t type;
    ReadFn read;
    FreeFn release;
};

const BoxFunction kBoxFunctions[] = {
    // containers
    {FCC('m', 'o', 'o', 'v'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('t', 'r', 'a', 'k'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('m', 'd', 'i', 'a'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('m', 'o', 'o', 'f'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('m', 'i', 'n', 'f'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('s', 't', 'b', 'l'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('d', 'i', 'n', 'f'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('e', 'd', 't', 's'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('u', 'd', 't', 'a'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('n', 'm', 'h', 'd'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('h', 'n', 't', 'i'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('r', 'm', 'r', 'a'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('r', 'm', 'd', 'a'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('t', 'r', 'e', 'f'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('g', 'm', 'h', 'd'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('w', 'a', 'v', 'e'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('i', 'l', 's', 't'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('s', 'i', 'n', 'f'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    {FCC('s', 'c', 'h', 'i'), MP4_ReadBoxContainer, MP4_FreeBox_Common},
    // passed over
    {FCC('m', 'd', 'a', 't'), MP4_ReadBoxSkip, MP4_FreeBox_Common},
    {FCC('s', 'k', 'i', 'p'), MP4_ReadBoxSkip, MP4_FreeBox_Common},
    {FCC('f', 'r', 'e', 'e'), MP4_ReadBoxSkip, MP4_FreeBox_Common},
    {FCC('w', 'i', 'd', 'e'), MP4_ReadBoxSkip, MP4_FreeBox_Common},
    // leaf boxes
    {FCC('f', 't', 'y', 'p'), MP4_ReadBox_ftyp, MP4_FreeBox_ftyp},
    {FCC('c', 'm', 'o', 'v'), MP4_ReadBox_cmov, MP4_FreeBox_Common},
    {FCC('m', 'v', 'h', 'd'), MP4_ReadBox_mvhd, MP4_FreeBox_Common},
    {FCC('t', 'k', 'h', 'd'), MP4_ReadBox_tkhd, MP4_FreeBox_Common},
    {FCC('m', 'd', 'h', 'd'), MP4_ReadBox_mdhd, MP4_FreeBox_Common},
    {FCC('h', 'd', 'l', 'r'), MP4_ReadBox_hdlr, MP4_FreeBox_hdlr},
    {FCC('v', 'm', 'h', 'd'), MP4_ReadBox_vmhd, MP4_FreeBox_Common},
    {FCC('s', 'm', 'h', 'd'), MP4_ReadBox_smhd, MP4_FreeBox_Common},
    {FCC('h', 'm', 'h', 'd'), MP4_ReadBox_hmhd, MP4_FreeBox_Common},
    {FCC('u', 'r', 'l', ' '), MP4_ReadBox_url, MP4_FreeBox_url},
    {FCC('u', 'r', 'n', ' '), MP4_ReadBox_urn, MP4_FreeBox_urn},
    {FCC('d', 'r', 'e', 'f'), MP4_ReadBox_dref, MP4_FreeBox_Common},
    {FCC('s', 't', 't', 's'), MP4_ReadBox_stts, MP4_FreeBox_stts},
    {FCC('c', 't', 't', 's'), MP4_ReadBox_ctts, MP4_FreeBox_ctts},
    {FCC('s', 't', 's', 'd'), MP4_ReadBox_stsd, MP4_FreeBox_Common},
    {FCC('s', 't', 's', 'z'), MP4_ReadBox_stsz, MP4_FreeBox_stsz},
    {FCC('s', 't', 's', 'c'), MP4_ReadBox_stsc, MP4_FreeBox_stsc},
    {FCC('s', 't', 'c', 'o'), MP4_ReadBox_stco_co64, MP4_FreeBox_stco_co64},
    {FCC('c', 'o', '6', '4'), MP4_ReadBox_stco_co64, MP4_FreeBox_stco_co64},
    {FCC('s', 't', 's', 's'), MP4_ReadBox_stss, MP4_FreeBox_stss},
    {FCC('s', 't', 's', 'h'), MP4_ReadBox_stsh, MP4_FreeBox_stsh},
    {FCC('s', 't', 'd', 'p'), MP4_ReadBox_stdp, MP4_FreeBox_stdp},
    {FCC('p', 'a', 'd', 'b'), MP4_ReadBox_padb, MP4_FreeBox_padb},
    {FCC('e', 'l', 's', 't'), MP4_ReadBox_elst, MP4_FreeBox_elst},
    {FCC('c', 'p', 'r', 't'), MP4_ReadBox_cprt, MP4_FreeBox_cprt},
    {FCC('e', 's', 'd', 's'), MP4_ReadBox_esds, MP4_FreeBox_esds},
    {FCC('d', 'c', 'o', 'm'), MP4_ReadBox_dcom, MP4_FreeBox_Common},
    {FCC('c', 'm', 'v', 'd'), MP4_ReadBox_cmvd, MP4_FreeBox_cmvd},
    {FCC('a', 'v', 'c', 'C'), MP4_ReadBox_avcC, MP4_FreeBox_avcC},
    {FCC('h', 'v', 'c', 'C'), MP4_ReadBox_Binary, MP4_FreeBox_Binary},
    {FCC('d', 'a', 'c', '3'), MP4_ReadBox_dac3, MP4_FreeBox_Common},
    {FCC('e', 'n', 'd', 'a'), MP4_ReadBox_enda, MP4_FreeBox_Common},
    {FCC('g', 'n', 'r', 'e'), MP4_ReadBox_gnre, MP4_FreeBox_Common},
    {FCC('t', 'r', 'k', 'n'), MP4_ReadBox_trkn, MP4_FreeBox_Common},
    // sound entries
    {FCC('s', 'o', 'u', 'n'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {0x6D730002, MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {0x6D730011, MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {0x6D730055, MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('.', 'm', 'p', '3'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('m', 'p', '4', 'a'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('t', 'w', 'o', 's'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('s', 'o', 'w', 't'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('Q', 'D', 'M', 'C'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('Q', 'D', 'M', '2'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('i', 'm', 'a', '4'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('I', 'M', 'A', '4'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('d', 'v', 'i', ' '), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('a', 'l', 'a', 'w'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('u', 'l', 'a', 'w'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('r', 'a', 'w', ' '), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('M', 'A', 'C', '3'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('M', 'A', 'C', '6'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('Q', 'c', 'l', 'p'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('s', 'a', 'm', 'r'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('s', 'a', 'w', 'b'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('O', 'g', 'g', 'S'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('a', 'l', 'a', 'c'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    {FCC('d', 'r', 'm', 's'), MP4_ReadBox_sample_soun, MP4_FreeBox_sample_soun},
    // video entries
    {FCC('d', 'r', 'm', 'i'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('v', 'i', 'd', 'e'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('m', 'p', '4', 'v'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('S', 'V', 'Q', '1'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('S', 'V', 'Q', '3'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('Z', 'y', 'G', 'o'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('D', 'I', 'V', 'X'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('X', 'V', 'I', 'D'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('h', '2', '6', '3'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('s', '2', '6', '3'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('c', 'v', 'i', 'd'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('3', 'I', 'V', '1'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('3', 'i', 'v', '1'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('3', 'I', 'V', '2'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('3', 'i', 'v', '2'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('3', 'I', 'V', 'D'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('3', 'i', 'v', 'd'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('3', 'V', 'I', 'D'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('3', 'v', 'i', 'd'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('m', 'j', 'p', 'a'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('m', 'j', 'q', 't'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('q', 'd', 'r', 'w'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('m', 'p', '2', 'v'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('h', 'd', 'v', '2'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('d', 'v', 'c', ' '), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('d', 'v', 'p', ' '), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('d', 'v', '5', 'n'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('d', 'v', '5', 'p'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('V', 'P', '3', '1'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('v', 'p', '3', '1'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('h', '2', '6', '4'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('j', 'p', 'e', 'g'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('a', 'v', 'c', '1'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('y', 'v', '1', '2'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    {FCC('y', 'u', 'v', '2'), MP4_ReadBox_sample_vide, MP4_FreeBox_sample_vide},
    // known, not read
    {FCC('h', 'i', 'n', 't'), MP4_ReadBox_default, MP4_FreeBox_Common},
    {FCC('m', 'j', 'h', 't'), MP4_ReadBox_default, nullptr},
    {FCC('m', 'j', 'p', 'b'), MP4_ReadBox_default, nullptr},
    {FCC('d', 'p', 'n', 'd'), MP4_ReadBox_default, nullptr},
    {FCC('i', 'p', 'i', 'r'), MP4_ReadBox_default, nullptr},
    {FCC('m', 'p', 'o', 'd'), MP4_ReadBox_default, nullptr},
    {FCC('r', 't', 'p', ' '), MP4_ReadBox_default, nullptr},
    {FCC('m', 'p', '4', 's'), MP4_ReadBox_sample_mp4s, MP4_FreeBox_Common},
    {FCC('c', 'h', 'a', 'p'), MP4_ReadBox_tref_generic, MP4_FreeBox_tref_generic},
    {FCC('r', 'd', 'r', 'f'), MP4_ReadBox_rdrf, MP4_FreeBox_rdrf},
    {FCC('r', 'm', 'd', 'r'), MP4_ReadBox_rmdr, MP4_FreeBox_Common},
    {FCC('r', 'm', 'q', 'u'), MP4_ReadBox_rmqu, MP4_FreeBox_Common},
    {FCC('r', 'm', 'v', 'c'), MP4_ReadBox_rmvc, MP4_FreeBox_Common},
    {FCC('u', 's', 'e', 'r'), MP4_ReadBox_drms, MP4_FreeBox_Common},
    {FCC('k', 'e', 'y', ' '), MP4_ReadBox_drms, MP4_FreeBox_Common},
    {FCC('i', 'v', 'i', 'v'), MP4_ReadBox_drms, MP4_FreeBox_Common},
    {FCC('n', 'a', 'm', 'e'), MP4_ReadBox_drms, MP4_FreeBox_Common},
    {FCC('p', 'r', 'i', 'v'), MP4_ReadBox_drms, MP4_FreeBox_Common},
    {FCC('f', 'r', 'm', 'a'), MP4_ReadBox_frma, MP4_FreeBox_Common},
    {FCC('s', 'k', 'c', 'r'), MP4_ReadBox_skcr, MP4_FreeBox_Common},
    // QuickTime user-data texts
    {FCC('\xa9', 'n', 'a', 'm'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'a', 'u', 't'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'c', 'p', 'y'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 's', 'w', 'r'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'i', 'n', 'f'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'A', 'R', 'T'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'd', 'i', 'r'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'c', 'm', 't'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'r', 'e', 'q'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'd', 'a', 'y'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'd', 'e', 's'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'f', 'm', 't'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'p', 'r', 'd'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'p', 'r', 'f'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 's', 'r', 'c'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'a', 'l', 'b'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'd', 'i', 's'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'e', 'n', 'c'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'g', 'e', 'n'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 't', 'r', 'k'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'd', 's', 'a'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'h', 's', 't'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'u', 'r', 'l'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'o', 'p', 'e'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('\xa9', 'c', 'o', 'm'), MP4_ReadBox_0xa9xxx, MP4_FreeBox_0xa9xxx},
    {FCC('c', 'h', 'p', 'l'), MP4_ReadBox_chpl, MP4_FreeBox_chpl},
    {FCC('m', 'e', 't', 'a'), MP4_ReadBox_meta, MP4_FreeBox_Common},
    // every other type
    {0, MP4_ReadBox_default, nullptr},
};

const BoxFunction &FindFunction(uint32_t type)
{
    const BoxFunction *entry = kBoxFunctions;
    while (entry->type != 0 && entry->type != type)
        ++entry;
    return *entry;
}

// Containers nested deeper than this are kept without children: a crafted file of nested
// boxes must not exhaust the demux thread's stack.
const int kMaxDepth = 1000;

int Depth(const MP4_Box_s *box)
{
    int depth = 0;
    for (; box && box->p_parent; box = box->p_parent)
        ++depth;
    return depth;
}

MP4_Box_s *NewBox()
{
    return static_cast<MP4_Box_s *>(calloc(1, sizeof(MP4_Box_s)));
}

uint32_t ReadBE32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The end of `box` (i_pos + i_size) when it does not reach past `limit`; false otherwise.
bool EndWithin(const MP4_Box_s *box, uint64_t limit, uint64_t &end)
{
    const uint64_t pos = static_cast<uint64_t>(box->i_pos);
    if (pos > limit || box->i_size > limit - pos)
        return false;
    end = pos + box->i_size;
    return true;
}

uint64_t BoxEnd(const MP4_Box_s *box)
{
    const uint64_t pos = static_cast<uint64_t>(box->i_pos);
    return box->i_size > UINT64_MAX - pos ? UINT64_MAX : pos + box->i_size;
}

MP4_Box_s *BoxGetV(MP4_Box_s *start, const char *format, va_list args)
{
    if (!start || !format)
        return nullptr;
    char local[256];
    va_list copy;
    va_copy(copy, args);
    const int n = vsnprintf(local, sizeof(local), format, copy);
    va_end(copy);
    if (n <= 0)
        return nullptr;
    std::string path;
    if (n < static_cast<int>(sizeof(local))) {
        path.assign(local, static_cast<size_t>(n));
    } else {
        path.resize(static_cast<size_t>(n) + 1);
        vsnprintf(&path[0], path.size(), format, args);
        path.resize(static_cast<size_t>(n));
    }

    MP4_Box_s *box = start;
    size_t i = 0;
    while (i < path.size() && box) {
        std::string token;
        if (path[i] == '/') {
            token = "/";
            ++i;
        } else {
            const size_t end = path.find_first_of("/[", i);
            const size_t stop = end == std::string::npos ? path.size() : end;
            token = path.substr(i, stop - i);
            i = stop;
        }
        long index = 0;
        if (i < path.size() && path[i] == '[') {
            index = strtol(path.c_str() + i + 1, nullptr, 10);
            const size_t close = path.find(']', i);
            i = close == std::string::npos ? path.size() : close + 1;
        }
        while (i < path.size() && path[i] == '/')
            ++i;

        if (token == "/") {
            while (box && box->i_type != MP4_FOURCC('r', 'o', 'o', 't'))
                box = box->p_parent;
        } else if (token == ".") {
        } else if (token == "..") {
            box = box->p_parent;
        } else if (token.size() == 4 || token.empty()) {
            const uint32_t type = token.empty() ? 0 : MP4_FOURCC(token[0], token[1], token[2], token[3]);
            MP4_Box_s *child = box->p_first;
            long seen = 0;
            for (; child; child = child->p_next) {
                if (!token.empty() && child->i_type != type)
                    continue;
                if (seen++ == index)
                    break;
            }
            box = child;
        } else {
            box = nullptr;
        }
    }
    return box;
}

}  // namespace LibMp4_

Mp4FourccText MP4_FourccText(uint32_t fourcc)
{
    Mp4FourccText out;
    for (int i = 0; i < 4; ++i)
        out.text[i] = static_cast<char>((fourcc >> (24 - 8 * i)) & 0xFF);
    out.text[4] = '\0';
    if (static_cast<uint8_t>(out.text[0]) == 0xA9)
        out.text[0] = 'c';
    return out;
}

int MP4_BoxHeaderSize(const MP4_Box_s *box)
{
    return 8 + (box->i_shortsize == 1 ? 8 : 0) + (box->i_type == MP4_FOURCC('u', 'u', 'i', 'd') ? 16 : 0);
}

void MP4_FreeBox_Common(MP4_Box_s *)
{
}

MP4_EntryKind MP4_SampleEntryKind(const MP4_Box_s *entry)
{
    if (!entry || !entry->data)
        return MP4_ENTRY_OTHER;
    const LibMp4_::FreeFn release =
        entry->pf_free ? entry->pf_free : LibMp4_::FindFunction(entry->i_type).release;
    if (release == MP4_FreeBox_sample_vide)
        return MP4_ENTRY_VIDEO;
    if (release == MP4_FreeBox_sample_soun)
        return MP4_ENTRY_SOUND;
    return MP4_ENTRY_OTHER;
}

void MP4_ConvertDate2Str(char *out, uint64_t time)
{
    const uint64_t u = time + 60046012800ULL;
    snprintf(out, 128, "%dd-%2.2dh:%2.2dm:%2.2ds", static_cast<int>(u / 86400),
             static_cast<int>((u / 3600) % 24), static_cast<int>((u / 60) % 60), static_cast<int>(u % 60));
}

int MP4_ReadBoxCommon(StreamBase *stream, MP4_Box_s *box)
{
    if (!stream || !box)
        return 0;
    const uint8_t *peek = nullptr;
    const long long peeked = stream->Peek(&peek, 32);
    if (peeked < 8)
        return 0;
    box->i_pos = stream->GetPosition();
    box->data = nullptr;
    box->p_parent = box->p_first = box->p_last = box->p_next = nullptr;
    box->pf_free = nullptr;
    memset(box->i_uuid, 0, sizeof(box->i_uuid));
    box->i_shortsize = LibMp4_::ReadBE32(peek);
    box->i_type = LibMp4_::ReadBE32(peek + 4);
    int offset = 8;
    if (box->i_shortsize == 1) {
        if (peeked < 16) {
            box->i_size = 0;
            return 1;
        }
        box->i_size = (uint64_t(LibMp4_::ReadBE32(peek + 8)) << 32) | LibMp4_::ReadBE32(peek + 12);
        offset = 16;
    } else {
        box->i_size = box->i_shortsize;
    }
    if (box->i_type == MP4_FOURCC('u', 'u', 'i', 'd')) {
        for (int i = 0; i < 16 && offset + i < peeked; ++i)
            box->i_uuid[i] = peek[offset + i];
    }
    if (box->i_size != 0)
        MP4_LOG(stream, ELOG_LEVEL_DEBUG, "found Box: %4.4s size %lld", MP4_FourccText(box->i_type).text,
                static_cast<long long>(box->i_size));
    return 1;
}

int MP4_ReadBoxContainerRaw(StreamBase *stream, MP4_Box_s *container)
{
    const uint64_t limit = LibMp4_::BoxEnd(container);
    if (static_cast<uint64_t>(stream->GetPosition()) + 8 > limit)
        return 0;
    if (LibMp4_::Depth(container) >= LibMp4_::kMaxDepth) {
        MP4_LOG(stream, ELOG_LEVEL_WARNING, "boxes nested too deep");
        return 1;
    }
    const bool root = container->i_type == MP4_FOURCC('r', 'o', 'o', 't');
    for (;;) {
        MP4_Box_s *box = LibMp4_::NewBox();
        if (!box)
            break;
        if (!MP4_ReadBoxCommon(stream, box)) {
            MP4_LOG(stream, ELOG_LEVEL_WARNING, "cannot read one box");
            free(box);
            break;
        }
        if (box->i_size == 0) {
            MP4_LOG(stream, ELOG_LEVEL_DEBUG, "found an empty box (null size)");
            free(box);
            break;
        }
        box->p_parent = container;
        if (!LibMp4_::FindFunction(box->i_type).read(stream, box)) {
            MP4_BoxFree(box, stream->GetGlobalInfo());
            break;
        }
        if (container->p_first)
            container->p_last->p_next = box;
        else
            container->p_first = box;
        container->p_last = box;
        if (root && MP4_BoxGet(container, "mdat") && MP4_BoxGet(container, "moov"))
            break;
        uint64_t end = 0;
        if (!LibMp4_::EndWithin(box, limit, end)) {
            MP4_LOG(stream, ELOG_LEVEL_DEBUG, "out of bound child");
            break;
        }
        if (end == limit)
            break;
        if (stream->Seek(static_cast<long long>(end)) != ACCESS_SUCCESS)
            break;
    }
    return 1;
}

int MP4_ReadBoxContainer(StreamBase *stream, MP4_Box_s *container)
{
    const int header = MP4_BoxHeaderSize(container);
    if (container->i_size <= static_cast<uint64_t>(header) + 8)
        return 1;
    stream->Seek(container->i_pos + header);
    return MP4_ReadBoxContainerRaw(stream, container);
}

int MP4_ReadBoxSkip(StreamBase *stream, MP4_Box_s *box)
{
    if (!stream)
        return 0;
    if (box->i_type == MP4_FOURCC('f', 'r', 'e', 'e') && box->p_parent &&
        box->p_parent->i_type == MP4_FOURCC('r', 'o', 'o', 't')) {
        const uint8_t *peek = nullptr;
        const long long peeked = stream->Peek(&peek, 44);
        const int at = MP4_BoxHeaderSize(box) + 4;
        if (peeked - at >= 8) {
            const uint32_t inner = LibMp4_::ReadBE32(peek + at);
            if (inner == MP4_FOURCC('c', 'm', 'o', 'v') || inner == MP4_FOURCC('m', 'v', 'h', 'd')) {
                MP4_LOG(stream, ELOG_LEVEL_WARNING, "detected moov hidden in a free box ...");
                box->i_type = MP4_FOURCC('f', 'o', 'o', 'v');
                return MP4_ReadBoxContainer(stream, box);
            }
        }
    }
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "skip box: \"%4.4s\"", MP4_FourccText(box->i_type).text);
    return 1;
}

int MP4_ReadBox_default(StreamBase *stream, MP4_Box_s *box)
{
    if (!stream)
        return 0;
    if (box->p_parent && box->p_parent->i_type == MP4_FOURCC('s', 't', 's', 'd')) {
        MP4_Box_s *mdia = MP4_BoxGet(box, "../../../..");
        MP4_Box_s *hdlr =
            mdia && mdia->i_type == MP4_FOURCC('m', 'd', 'i', 'a') ? MP4_BoxGet(mdia, "hdlr") : nullptr;
        const MP4_BoxData_hdlr *handler = MP4_BoxData<MP4_BoxData_hdlr>(hdlr);
        if (handler) {
            switch (handler->i_handler_type) {
                case MP4_FOURCC('s', 'b', 't', 'l'):
                case MP4_FOURCC('t', 'x', '3', 'g'):
                    return MP4_ReadBox_sample_tx3g(stream, box);
                case MP4_FOURCC('s', 'o', 'u', 'n'):
                    box->pf_free = MP4_FreeBox_sample_soun;
                    return MP4_ReadBox_sample_soun(stream, box);
                case MP4_FOURCC('t', 'e', 'x', 't'):
                    return MP4_ReadBox_sample_text(stream, box);
                case MP4_FOURCC('v', 'i', 'd', 'e'):
                    box->pf_free = MP4_FreeBox_sample_vide;
                    return MP4_ReadBox_sample_vide(stream, box);
                default:
                    MP4_LOG(stream, ELOG_LEVEL_WARNING, "unknown handler type in stsd (incompletely loaded)");
                    return 1;
            }
        }
    }
    MP4_LOG(stream, ELOG_LEVEL_WARNING, "unknown box type %4.4s (incompletely loaded)",
            MP4_FourccText(box->i_type).text);
    return 1;
}

int MP4_ReadBox_cmov(StreamBase *stream, MP4_Box_s *box)
{
    if (!stream)
        return 0;
    MP4_BoxData_cmov *record = static_cast<MP4_BoxData_cmov *>(calloc(1, sizeof(MP4_BoxData_cmov)));
    if (!record)
        return 0;
    box->data = record;
    const uint32_t parent = box->p_parent ? box->p_parent->i_type : 0;
    if (parent != MP4_FOURCC('m', 'o', 'o', 'v') && parent != MP4_FOURCC('f', 'o', 'o', 'v')) {
        MP4_LOG(stream, ELOG_LEVEL_WARNING, "Read box: \"cmov\" box alone");
        return 1;
    }
    if (!MP4_ReadBoxContainer(stream, box))
        return 0;
    const MP4_Box_s *dcom = MP4_BoxGet(box, "dcom");
    const MP4_Box_s *cmvd = MP4_BoxGet(box, "cmvd");
    const MP4_BoxData_cmvd *data = MP4_BoxData<MP4_BoxData_cmvd>(cmvd);
    const MP4_BoxData_dcom *algorithm = MP4_BoxData<MP4_BoxData_dcom>(dcom);
    if (algorithm && data && data->b_compressed) {
        if (algorithm->i_algorithm == MP4_FOURCC('z', 'l', 'i', 'b'))
            MP4_LOG(stream, ELOG_LEVEL_DEBUG, "read box: \"cmov\" zlib unsupported");
        else
            MP4_LOG(stream, ELOG_LEVEL_DEBUG,
                    "read box: \"cmov\" compression algorithm : %4.4s not supported",
                    MP4_FourccText(algorithm->i_algorithm).text);
        return 0;
    }
    MP4_LOG(stream, ELOG_LEVEL_WARNING, "read box: \"cmov\" incomplete");
    return 0;
}

int MP4_ReadBox_meta(StreamBase *stream, MP4_Box_s *box)
{
    if (!stream)
        return 0;
    uint8_t head[12];
    if (stream->Read(head, 8) < 8 || stream->Read(head + 8, 4) < 4)
        return 0;
    return MP4_ReadBoxContainerRaw(stream, box);
}

MP4_Box_s *MP4_BoxGetRoot(StreamBase *stream)
{
    MP4_Box_s *root = LibMp4_::NewBox();
    if (!root)
        return nullptr;
    root->i_pos = 0;
    root->i_type = MP4_FOURCC('r', 'o', 'o', 't');
    root->i_shortsize = 1;
    root->i_size = stream ? static_cast<uint64_t>(stream->GetSize()) : 0;
    if (stream)
        MP4_ReadBoxContainerRaw(stream, root);
    return root;
}

MP4_Box_s *MP4_BoxGet(MP4_Box_s *start, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    MP4_Box_s *box = LibMp4_::BoxGetV(start, format, args);
    va_end(args);
    return box;
}

int MP4_BoxCount(MP4_Box_s *start, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    MP4_Box_s *box = LibMp4_::BoxGetV(start, format, args);
    va_end(args);
    if (!box)
        return 0;
    int count = 1;
    for (MP4_Box_s *next = box->p_next; next; next = next->p_next) {
        if (next->i_type == box->i_type)
            ++count;
    }
    return count;
}

void MP4_BoxFree(MP4_Box_s *box, GlobalInfoBase *info)
{
    if (!box)
        return;
    for (MP4_Box_s *child = box->p_first; child;) {
        MP4_Box_s *next = child->p_next;
        MP4_BoxFree(child, info);
        child = next;
    }
    if (box->data) {
        const LibMp4_::FreeFn release =
            box->pf_free ? box->pf_free : LibMp4_::FindFunction(box->i_type).release;
        if (release) {
            release(box);
        } else {
            EngineLogLine(info, ELOG_LEVEL_WARNING, "src/LibMp4", __LINE__,
                          "cannot free box %4.4s, type unknown", MP4_FourccText(box->i_type).text);
        }
        free(box->data);
        box->data = nullptr;
    }
    free(box);
}

void MP4_BoxDumpStructure(StreamBase *stream, MP4_Box_s *box)
{
    if (!stream || !box || !IsCreateLog())
        return;
    MP4_LOG(stream, ELOG_LEVEL_DEBUG, "dumping root Box \"%4.4s\"", MP4_FourccText(box->i_type).text);
    struct Frame
    {
        const MP4_Box_s *box;
        int depth;
    };
    std::vector<Frame> pending;
    auto pushChildren = [&pending](const MP4_Box_s *parent, int depth) {
        std::vector<const MP4_Box_s *> children;
        for (const MP4_Box_s *child = parent->p_first; child; child = child->p_next)
            children.push_back(child);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back({*it, depth});
    };
    pushChildren(box, 1);
    char line[512];
    while (!pending.empty()) {
        const Frame frame = pending.back();
        pending.pop_back();
        if (frame.depth > 101)
            continue;
        memset(line, ' ', sizeof(line));
        for (int d = 0; d < frame.depth; ++d)
            line[5 * d] = '|';
        const int column = 5 * frame.depth;
        snprintf(line + column, sizeof(line) - column, "+ %4.4s size %d",
                 MP4_FourccText(frame.box->i_type).text,
                 static_cast<int>(static_cast<uint32_t>(frame.box->i_size)));
        line[sizeof(line) - 1] = '\0';
        MP4_LOG(stream, ELOG_LEVEL_DEBUG, "%s", line);
        pushChildren(frame.box, frame.depth + 1);
    }
}

#undef FCC
