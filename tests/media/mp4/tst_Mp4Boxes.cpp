// The MP4 box reader on boxes built byte by byte: headers and container walks, path lookup and
// counting, every table reader's regular, short and corrupt forms (counts cut to the payload),
// the header and metadata readers, sample entries of each version and the codec configuration
// boxes.
#include <QtTest>

#include "BoxBytes.h"
#include "media/GlobalInfoBase.h"

using namespace BoxBytes;

namespace tst_Mp4Boxes_ {

template <typename T>
QString List(const T *values, quint64 count)
{
    // The null check comes before the loop on purpose: a box with a fixed sample size has no table
    // but may still carry a count of 4294967295. "none" also keeps a missing table apart from an
    // empty one, which prints as [].
    if (!values)
        return QStringLiteral("none");
    QStringList parts;
    for (quint64 i = 0; i < count; ++i)
        parts << QString::number(values[i]);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString Text(const char *s)
{
    // A null pointer prints without quotes, so it can't be mistaken for an empty string or for the
    // text "null". Latin-1 maps each byte to one character, so odd bytes survive into the
    // comparison.
    return s ? QLatin1Char('"') + QString::fromLatin1(s) + QLatin1Char('"') : QStringLiteral("null");
}

QString Bytes(const uint8_t *p, int n)
{
    // The caller vouches for `n` readable bytes. A non-null pointer with length 0 gives an empty
    // string, not "null".
    return p ? QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(p), n).toHex())
             : QStringLiteral("null");
}

// One line of the fields a test looks at, by box type.
QString Describe(const MP4_Box_s *box)
{
    // "missing" means the lookup found no box, while "no record" below means the box is there
    // without parsed data. The rows on dropped boxes rely on this difference.
    if (!box)
        return QStringLiteral("missing");
    const QString type = Fourcc(box->i_type);
    const void *data = box->data;
    if (!data)
        return type + QStringLiteral(" no record");
    // Types with a record of their own are handled here. Sample entries can have many types, so
    // they leave through the default case and are recognised by their parent afterwards.
    switch (box->i_type) {
        case MP4_FOURCC('s', 't', 's', 'z'): {
            auto *d = MP4_BoxData<MP4_BoxData_stsz>(box);
            return QStringLiteral("stsz fixed=%1 count=%2 sizes=%3")
                .arg(d->i_sample_size)
                .arg(d->i_sample_count)
                .arg(List(d->i_entry_size, d->i_sample_count));
        }
        case MP4_FOURCC('s', 't', 't', 's'): {
            auto *d = MP4_BoxData<MP4_BoxData_stts>(box);
            // The count printed is the one kept in the record, after it was cut to the payload,
            // and it also bounds both lists. Passing the two lists in a single arg call fills %2
            // and %3 together.
            return QStringLiteral("stts count=%1 samples=%2 deltas=%3")
                .arg(d->i_entry_count)
                .arg(List(d->i_sample_count, d->i_entry_count), List(d->i_sample_delta, d->i_entry_count));
        }
        case MP4_FOURCC('c', 't', 't', 's'): {
            auto *d = MP4_BoxData<MP4_BoxData_ctts>(box);
            return QStringLiteral("ctts count=%1 samples=%2 offsets=%3")
                .arg(d->i_entry_count)
                .arg(List(d->i_sample_count, d->i_entry_count), List(d->i_sample_offset, d->i_entry_count));
        }
        case MP4_FOURCC('s', 't', 's', 'c'): {
            auto *d = MP4_BoxData<MP4_BoxData_stsc>(box);
            return QStringLiteral("stsc count=%1 first=%2 per=%3 desc=%4")
                .arg(d->i_entry_count)
                .arg(List(d->i_first_chunk, d->i_entry_count), List(d->i_samples_per_chunk, d->i_entry_count),
                     List(d->i_sample_description_index, d->i_entry_count));
        }
        case MP4_FOURCC('s', 't', 'c', 'o'):
        case MP4_FOURCC('c', 'o', '6', '4'): {
            // Both box types share the record with 64-bit offsets, so the printed type is what
            // tells them apart.
            auto *d = MP4_BoxData<MP4_BoxData_co64>(box);
            return type + QStringLiteral(" count=%1 offsets=%2")
                              .arg(d->i_entry_count)
                              .arg(List(d->i_chunk_offset, d->i_entry_count));
        }
        case MP4_FOURCC('s', 't', 's', 's'): {
            auto *d = MP4_BoxData<MP4_BoxData_stss>(box);
            return QStringLiteral("stss count=%1 samples=%2")
                .arg(d->i_entry_count)
                .arg(List(d->i_sample_number, d->i_entry_count));
        }
        case MP4_FOURCC('e', 'l', 's', 't'): {
            auto *d = MP4_BoxData<MP4_BoxData_elst>(box);
            return QStringLiteral("elst count=%1 durations=%2 times=%3 rates=%4")
                .arg(d->i_entry_count)
                .arg(List(d->i_segment_duration, d->i_entry_count), List(d->i_media_time, d->i_entry_count),
                     List(d->i_media_rate_integer, d->i_entry_count));
        }
        case MP4_FOURCC('m', 'd', 'h', 'd'): {
            auto *d = MP4_BoxData<MP4_BoxData_mdhd>(box);
            // The language is three characters without a terminator, hence the explicit length.
            // The packed code is printed in hexadecimal without leading zeros.
            return QStringLiteral("mdhd v%1 scale=%2 duration=%3 lang=%4 code=%5")
                .arg(d->i_version)
                .arg(d->i_timescale)
                .arg(d->i_duration)
                .arg(QString::fromLatin1(d->i_language, 3))
                .arg(d->i_language_code, 0, 16);
        }
        case MP4_FOURCC('m', 'v', 'h', 'd'): {
            auto *d = MP4_BoxData<MP4_BoxData_mvhd>(box);
            return QStringLiteral("mvhd v%1 scale=%2 duration=%3 next=%4")
                .arg(d->i_version)
                .arg(d->i_timescale)
                .arg(d->i_duration)
                .arg(d->i_next_track_id);
        }
        case MP4_FOURCC('t', 'k', 'h', 'd'): {
            auto *d = MP4_BoxData<MP4_BoxData_tkhd>(box);
            // Sizes are 16.16 fixed point; the shift drops the fraction, so 640 << 16 prints as
            // 640.
            return QStringLiteral("tkhd v%1 flags=%2 id=%3 duration=%4 size=%5x%6")
                .arg(d->i_version)
                .arg(d->i_flags)
                .arg(d->i_track_ID)
                .arg(d->i_duration)
                .arg(d->i_width >> 16)
                .arg(d->i_height >> 16);
        }
        case MP4_FOURCC('h', 'd', 'l', 'r'): {
            auto *d = MP4_BoxData<MP4_BoxData_hdlr>(box);
            return QStringLiteral("hdlr %1 name=%2").arg(Fourcc(d->i_handler_type), Text(d->psz_name));
        }
        case MP4_FOURCC('f', 't', 'y', 'p'): {
            auto *d = MP4_BoxData<MP4_BoxData_ftyp>(box);
            QStringList brands;
            for (uint32_t i = 0; i < d->i_compatible_brands_count; ++i)
                brands << Fourcc(d->i_compatible_brands[i]);
            return QStringLiteral("ftyp %1 minor=%2 brands=%3")
                .arg(Fourcc(d->i_major_brand))
                .arg(d->i_minor_version)
                .arg(brands.join(QLatin1Char(',')));
        }
        case MP4_FOURCC('\xa9', 'n', 'a', 'm'):
            return QStringLiteral("cnam text=%1").arg(Text(MP4_BoxData<MP4_BoxData_0xa9xxx>(box)->psz_text));
        case MP4_FOURCC('c', 'h', 'p', 'l'): {
            auto *d = MP4_BoxData<MP4_BoxData_chpl>(box);
            QStringList parts;
            for (int i = 0; i < d->i_chapter; ++i)
                parts << QStringLiteral("%1:%2").arg(d->chapter[i].i_start).arg(Text(d->chapter[i].psz_name));
            return QStringLiteral("chpl ") + parts.join(QLatin1Char(' '));
        }
        case MP4_FOURCC('c', 'h', 'a', 'p'): {
            auto *d = MP4_BoxData<MP4_BoxData_tref_generic>(box);
            return QStringLiteral("chap ids=%1").arg(List(d->i_track_ID, d->i_entry_count));
        }
        case MP4_FOURCC('a', 'v', 'c', 'C'): {
            auto *d = MP4_BoxData<MP4_BoxData_avcC>(box);
            QStringList sets;
            // Each parameter set is printed with its stored length, so a set that was declared
            // longer than the box shows its filler bytes too.
            for (int i = 0; i < d->i_sps; ++i)
                sets << QStringLiteral("sps:") + Bytes(d->sps[i], d->i_sps_length[i]);
            for (int i = 0; i < d->i_pps; ++i)
                sets << QStringLiteral("pps:") + Bytes(d->pps[i], d->i_pps_length[i]);
            // The blank before %7 stays when there are no parameter sets, which is why the
            // expected strings of such rows end in a space.
            return QStringLiteral("avcC profile=%1 level=%2 length=%3 sps=%4 pps=%5 record=%6 %7")
                .arg(d->i_profile)
                .arg(d->i_level)
                .arg(d->i_length_size)
                .arg(d->i_sps)
                .arg(d->i_pps)
                .arg(d->i_avcC)
                .arg(sets.join(QLatin1Char(' ')));
        }
        case MP4_FOURCC('e', 's', 'd', 's'): {
            auto *d = MP4_BoxData<MP4_BoxData_esds>(box);
            QString text = QStringLiteral("esds es=%1 url=%2").arg(d->i_ES_ID).arg(Text(d->psz_URL));
            // The decoder part is added only if such a descriptor was read. The object type is
            // printed in hexadecimal, so object=40 means 0x40.
            if (const MP4_DecoderConfig *c = d->p_decConfigDescr)
                text += QStringLiteral(" object=%1 stream=%2 avg=%3 dsi=%4")
                            .arg(c->i_objectTypeIndication, 0, 16)
                            .arg(c->i_streamType)
                            .arg(c->i_avg_bitrate)
                            .arg(Bytes(c->p_decoder_specific_info, c->i_decoder_specific_info_len));
            return text;
        }
        case MP4_FOURCC('d', 'a', 'c', '3'): {
            auto *d = MP4_BoxData<MP4_BoxData_dac3>(box);
            return QStringLiteral("dac3 fscod=%1 bsid=%2 bsmod=%3 acmod=%4 lfeon=%5 bitrate=%6")
                .arg(d->i_fscod)
                .arg(d->i_bsid)
                .arg(d->i_bsmod)
                .arg(d->i_acmod)
                .arg(d->i_lfeon)
                .arg(d->i_bitrate_code);
        }
        case MP4_FOURCC('h', 'v', 'c', 'C'): {
            auto *d = MP4_BoxData<MP4_BoxData_Binary>(box);
            // An absent payload prints as "none" here, not as the "null" that Bytes would give.
            return QStringLiteral("hvcC blob=%1")
                .arg(d->p_blob ? Bytes(d->p_blob, int(d->i_blob)) : QStringLiteral("none"));
        }
        default:
            break;
    }
    const uint32_t parent = box->p_parent ? box->p_parent->i_type : 0;
    // The entry's own type does not tell which record it has; that depends on the handler of the
    // track, or on a surrounding wave box.
    if (parent == MP4_FOURCC('s', 't', 's', 'd') || parent == MP4_FOURCC('w', 'a', 'v', 'e')) {
        // From an entry the four steps are stsd, stbl, minf and mdia, where the handler box lies.
        // From a child of wave they are wave, the entry, stsd and stbl, so no handler is found and
        // `handler` stays 0. MP4_BoxGet takes a non-const box, hence the cast.
        MP4_Box_s *mdia = MP4_BoxGet(const_cast<MP4_Box_s *>(box), "../../../..");
        const auto *hdlr = MP4_BoxData<MP4_BoxData_hdlr>(mdia ? MP4_BoxGet(mdia, "hdlr") : nullptr);
        const uint32_t handler = hdlr ? hdlr->i_handler_type : 0;
        // The parent has to be checked as well, because the climb above ends too low to find the
        // handler for boxes inside wave.
        const bool sound =
            handler == MP4_FOURCC('s', 'o', 'u', 'n') || parent == MP4_FOURCC('w', 'a', 'v', 'e');
        if (handler == MP4_FOURCC('v', 'i', 'd', 'e')) {
            auto *d = MP4_BoxData<MP4_BoxData_sample_vide>(box);
            return QStringLiteral("%1 vide %2x%3 depth=%4 desc=%5 children=%6")
                .arg(type)
                .arg(d->i_width)
                .arg(d->i_height)
                .arg(d->i_depth)
                .arg(d->i_qt_image_description)
                .arg(Tree::Shape(box));
        }
        if (sound) {
            auto *d = MP4_BoxData<MP4_BoxData_sample_soun>(box);
            return QStringLiteral("%1 soun v%2 ch=%3 bits=%4 rate=%5.%6 spp=%7 bpf=%8 children=%9")
                .arg(type)
                .arg(d->i_qt_version)
                .arg(d->i_channelcount)
                .arg(d->i_samplesize)
                .arg(d->i_sampleratehi)
                .arg(d->i_sampleratelo)
                .arg(d->i_sample_per_packet)
                .arg(d->i_bytes_per_frame)
                .arg(Tree::Shape(box));
        }
        // Whatever is neither video nor sound is read as a text record. A new row with another
        // handler needs its own branch above, or its record would be read as the wrong type.
        auto *d = MP4_BoxData<MP4_BoxData_sample_text>(box);
        return QStringLiteral("%1 text justify=%2,%3 box=%4,%5,%6,%7")
            .arg(type)
            .arg(d->i_justification_horizontal)
            .arg(d->i_justification_vertical)
            .arg(d->i_text_box_top)
            .arg(d->i_text_box_left)
            .arg(d->i_text_box_bottom)
            .arg(d->i_text_box_right);
    }
    // Reached by boxes that have a record but no fields worth printing, such as stsd itself.
    return type + QStringLiteral(" record");
}

// A track whose sample description holds `entries`, under a handler of `handler`.
QByteArray TrackWithEntries(const char *handler, const QByteArray &entries, int declared)
{
    // Exactly four characters are taken from `handler`, so it must not be shorter.
    const QByteArray hdlr = FullBox("hdlr", 0, 0, U32(0) + QByteArray(handler, 4) + U32(0) + U32(0) + U32(0));
    // `declared` is written as given and not derived from `entries`, so that a row can make the
    // count and the content disagree.
    const QByteArray stsd = FullBox("stsd", 0, 0, U32(declared) + entries);
    return Box("moov", Box("trak", Box("mdia", hdlr + Box("minf", Box("stbl", stsd)))));
}

// A video sample entry: 6 reserved bytes, data reference 1, then 70 bytes of fixed fields.
QByteArray VideoEntry(const char *type, int width, int height, const QByteArray &children)
{
    // 0x480000 is 72 in 16.16 fixed point, the usual resolution in dots per inch. The 32 zero
    // bytes are the compressor name, followed by the depth of 24 that the expected strings show.
    // Children therefore start at byte 78 of the body.
    QByteArray fixed = U16(0) + U16(0) + U32(0) + U32(0) + U32(0) + U16(width) + U16(height) + U32(0x480000) +
                       U32(0x480000) + U32(0) + U16(1) + QByteArray(32, '\0') + U16(24) + U16(0xFFFF);
    return Box(type, QByteArray(6, '\0') + U16(1) + fixed + children);
}

// A sound sample entry of QuickTime version `version` with `extra` after the 28 common bytes.
QByteArray SoundEntry(const char *type, int version, int channels, int bits, int rateHi,
                      const QByteArray &extra)
{
    // The common part ends with the two halves of the 16.16 sample rate, of which only the upper
    // half is set. `extra` holds the fields that depend on the version and then the child boxes,
    // without any check that they fit `version`.
    return Box(type, QByteArray(6, '\0') + U16(1) + U16(version) + U16(0) + U32(0) + U16(channels) +
                         U16(bits) + U16(0) + U16(0) + U16(rateHi) + U16(0) + extra);
}

QByteArray Double(double v)
{
    quint64 bits;
    // The bits are copied because reading a double through an integer pointer is undefined in C++.
    // For example, 48000.0 becomes 0x40E7700000000000.
    memcpy(&bits, &v, sizeof(bits));
    return U64(bits);
}

}  // namespace tst_Mp4Boxes_

using namespace tst_Mp4Boxes_;

// Qt Test runs the private slots as tests and uses a slot ending in _data to fill the table for
// the one of the same name, so the names of each pair must match.
class tst_Mp4Boxes : public QObject
{
    Q_OBJECT
private slots:
    void walksContainers_data();
    void walksContainers();
    void readsHeaderFields();
    void pathLookup_data();
    void pathLookup();
    void countsSiblings_data();
    void countsSiblings();
    void leafReaders_data();
    void leafReaders();
    void sampleEntries_data();
    void sampleEntries();
    void dateStrings_data();
    void dateStrings();
    void corruptCountsAllocateWithinThePayload();
    void deepNestingEndsReading();
};

void tst_Mp4Boxes::walksContainers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shape");
    const QByteArray ftyp = Box("ftyp", QByteArray("isom") + U32(512));
    const QByteArray mvhd = FullBox("mvhd", 0, 0, QByteArray(96, '\0'));
    const QByteArray moov = Box("moov", mvhd);
    const QByteArray mdat = Box("mdat", QByteArray(100, 'x'));
    QTest::newRow("empty stream") << QByteArray() << QString();
    // Six bytes can't hold the size and type of a box, so the result is the same as for an empty
    // stream.
    QTest::newRow("fewer than 8 bytes") << QByteArray("abcdef") << QString();
    // In the MP4 format size 0 means a box that runs to the end of the file. Here it ends the walk
    // without being kept, so the complete movie box behind it is not seen either.
    QTest::newRow("size 0 at the top level ends reading")
        << ftyp + U32(0) + QByteArray("mdat") + QByteArray(20, 'x') + moov << "ftyp";
    // The ftyp behind it is found only if the 64-bit size was used to step over the first box.
    QTest::newRow("64-bit size") << LargeBox("free", QByteArray(40, 'x')) + ftyp << "free ftyp";
    // Size 1 announces a 64-bit size after the type, but only four of its eight bytes are there,
    // so the box is left out and ftyp before it remains.
    QTest::newRow("64-bit size cut off by the end")
        << ftyp + U32(1) + QByteArray("free") + QByteArray(4, '\0') << "ftyp";
    // Once both movie and media box have been read the walk is over, so the trailing free box does
    // not appear.
    QTest::newRow("movie then media: stops after the media box")
        << ftyp + moov + mdat + Box("free", QByteArray(8, 'x')) << "ftyp moov(mvhd) mdat";
    QTest::newRow("media then movie: fragments are not read")
        << ftyp + mdat + moov + Box("moof", Box("mfhd", QByteArray(8, '\0'))) << "ftyp mdat moov(mvhd)";
    // The free box is reported as foov once its content turns out to be a movie header. The next
    // two rows mark the limits: other content leaves it a plain free box, and so does a place
    // inside another box.
    QTest::newRow("movie header hidden in a top-level free box")
        << ftyp + Box("free", mvhd) << "ftyp foov(mvhd)";
    QTest::newRow("free box holding something else")
        << ftyp + Box("free", Box("abcd", QByteArray(8, 'x'))) << "ftyp free";
    QTest::newRow("free box inside the movie stays skipped")
        << Box("moov", Box("free", mvhd) + mvhd) << "moov(free mvhd)";
    // The child starts at byte 8 and claims 40 bytes, though its parent ends at 28. It is kept,
    // and ftyp is still found at 28 because the walk goes on from the parent's size. The free box
    // at the end makes the file 60 bytes long, so that the child's range up to 48 exists; without
    // it the file would end at 44.
    QTest::newRow("child reaching past its parent")
        << U32(28) + QByteArray("moov") + U32(40) + QByteArray("stss") + U32(0) + U32(0) + U32(0) + ftyp +
               Box("free", QByteArray(8, 'x'))
        << "moov(stss) ftyp free";
    QTest::newRow("unknown child stays childless")
        << Box("moov",
               Box("trak", Box("pasp", U32(1) + U32(1)) + FullBox("tkhd", 0, 1, QByteArray(80, '\0'))))
        << "moov(trak(pasp tkhd))";
    // The stsz box claims 500 bytes, more than the file has. It is left out, and the intact stss
    // behind it is not reached because the position of the next box can't be trusted.
    QTest::newRow("box that cannot be read whole ends its parent")
        << Box("moov", Box("stbl", FullBox("stts", 0, 0, U32(0)) + U32(500) + QByteArray("stsz") + U32(0) +
                                       U32(0) + FullBox("stss", 0, 0, U32(0))))
        << "moov(stbl(stts))";
    // The eight zero bytes look like a child of size 0. The container itself stays and its sibling
    // is read.
    QTest::newRow("empty container keeps no children")
        << Box("moov", QByteArray(8, '\0')) + ftyp << "moov ftyp";
    QTest::newRow("meta with children")
        << Box("udta", Box("meta", U32(0) + Box("ilst", Box("\xa9nam", U16(3) + U16(0) + QByteArray("abc")))))
        << "udta(meta(ilst(cnam)))";
    // After the four bytes of version and flags only four remain, fewer than a box header. The
    // dropped meta also ends the list of its parent, so the free box behind it is absent.
    QTest::newRow("meta without room for a child is dropped")
        << Box("udta", Box("meta", U32(0) + U32(0)) + Box("free", QByteArray())) << "udta";
    // A reader that rejects its box ends the list it is in, so the intact trkn is gone as well
    // while ilst stays.
    QTest::newRow("genre 0 drops itself and ends its list")
        << Box("ilst", Box("gnre", Box("data", U32(0) + U32(0) + U16(0))) +
                           Box("trkn", Box("data", U32(0) + U32(0) + U32(3))))
        << "ilst";
    QTest::newRow("empty chapter reference is dropped") << Box("tref", Box("chap", QByteArray())) << "tref";
    // The plain movie header after cmov is not read either: dropping cmov ends the children of
    // moov.
    QTest::newRow("compressed movie header is dropped")
        << Box("moov",
               Box("cmov", Box("dcom", QByteArray("zlib")) + Box("cmvd", U32(100) + QByteArray(10, 'z'))) +
                   mvhd)
        << "moov";
    QTest::newRow("uuid box") << Box("uuid", QByteArray(16, '\x11') + QByteArray(4, 'x')) + ftyp
                              << "uuid ftyp";
}

void tst_Mp4Boxes::walksContainers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shape);
    Tree tree(bytes);
    // Even an empty stream yields a root box. Shape lists only what is below it, so an empty
    // string stands for a root without children.
    QVERIFY(tree.root());
    QCOMPARE(tree.root()->i_type, MP4_FOURCC('r', 'o', 'o', 't'));
    QCOMPARE(tree.Shape(), shape);
}

void tst_Mp4Boxes::readsHeaderFields()
{
    const QByteArray uuid = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray large = LargeBox("mdat", QByteArray(30, 'x'));
    Tree tree(Box("uuid", uuid + QByteArray(4, 'x')) + large);
    const MP4_Box_s *first = tree.root()->p_first;
    QVERIFY(first && first->p_next);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(first->i_uuid), 16), uuid);
    // 8 bytes of size and type plus 16 bytes of identifier give 24. With the 4 bytes of payload
    // the box is 28 bytes long, which is also where the next one has to start.
    QCOMPARE(MP4_BoxHeaderSize(first), 24);
    QCOMPARE(first->i_size, quint64(28));
    const MP4_Box_s *second = first->p_next;
    QCOMPARE(second->i_pos, qint64(28));
    // The short size keeps the marker 1 that announces a 64-bit size, while i_size holds the real
    // one: 16 bytes of header plus 30 of payload make 46.
    QCOMPARE(second->i_shortsize, 1u);
    QCOMPARE(second->i_size, quint64(46));
    QCOMPARE(MP4_BoxHeaderSize(second), 16);
    // A box of another type has its identifier zeroed, so it can be compared without checking the
    // type first.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(second->i_uuid), 16), QByteArray(16, '\0'));
}

void tst_Mp4Boxes::pathLookup_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found");
    // Indexes start at 0 and count only boxes of the named type, so trak[2] passes over the udta
    // box between the tracks and gives the third one.
    QTest::newRow("third track") << "root"
                                 << "/moov/trak[2]"
                                 << "trak#3";
    QTest::newRow("no sixth track") << "root"
                                    << "moov/trak[5]"
                                    << "null";
    QTest::newRow("double slash") << "root"
                                  << "moov//trak"
                                  << "trak#1";
    QTest::newRow("trailing slash") << "root"
                                    << "moov/trak/"
                                    << "trak#1";
    // Without a type the index counts every child, so [1] is the udta box right after the first
    // track.
    QTest::newRow("second child of any type") << "moov"
                                              << "[1]"
                                              << "udta";
    QTest::newRow("index without number") << "moov"
                                          << "trak[]"
                                          << "trak#1";
    QTest::newRow("dot stays") << "moov"
                               << "./udta"
                               << "udta";
    QTest::newRow("up from the root") << "root"
                                      << ".."
                                      << "null";
    QTest::newRow("absolute from deep inside") << "stsd entry"
                                               << "/moov/udta"
                                               << "udta";
    QTest::newRow("four levels up from an entry") << "stsd entry"
                                                  << "../../../.."
                                                  << "mdia";
    // The token has to match as a whole; it is not cut to the four characters of a type, which
    // would find moov.
    QTest::newRow("five-character token") << "root"
                                          << "moovx"
                                          << "null";
    // The number is used even though the bracket is not closed.
    QTest::newRow("missing index bracket end") << "moov"
                                               << "trak[1"
                                               << "trak#2";
}

void tst_Mp4Boxes::pathLookup()
{
    QFETCH(QString, from);
    QFETCH(QString, path);
    QFETCH(QString, found);
    const QByteArray trak1 = Box(
        "trak",
        Box("mdia",
            FullBox("hdlr", 0, 0, U32(0) + QByteArray("vide") + QByteArray(12, '\0')) +
                Box("minf",
                    Box("stbl", FullBox("stsd", 0, 0, U32(1) + VideoEntry("avc1", 16, 16, QByteArray()))))));
    const QByteArray trak = Box("trak", FullBox("tkhd", 0, 1, QByteArray(80, '\0')));
    // The order matters to the rows: udta comes second for "[1]", and only the first track has a
    // sample entry, so the path to it below needs no index.
    Tree tree(Box("moov", trak1 + Box("udta", QByteArray()) + trak + trak));
    MP4_Box_s *start = tree.root();
    if (from == QLatin1String("moov"))
        start = MP4_BoxGet(tree.root(), "moov");
    else if (from == QLatin1String("stsd entry"))
        start = MP4_BoxGet(tree.root(), "moov/trak/mdia/minf/stbl/stsd/avc1");
    QVERIFY(start);
    // The lookup takes a printf format, so the path goes in as an argument and a percent sign in
    // it would stay plain text.
    MP4_Box_s *box = MP4_BoxGet(start, "%s", path.toLatin1().constData());
    QString text = QStringLiteral("null");
    if (box) {
        text = Fourcc(box->i_type);
        if (text == QLatin1String("trak")) {
            int n = 1;
            // Tracks look alike, so each is numbered by its place among those of its type. The
            // loop ends only on reaching `box` itself, which holds because each track in this tree
            // is a direct child of moov.
            for (MP4_Box_s *b = MP4_BoxGet(tree.root(), "moov")->p_first; b != box; b = b->p_next)
                n += b->i_type == box->i_type;
            text += QLatin1Char('#') + QString::number(n);
        }
    }
    QCOMPARE(text, found);
}

void tst_Mp4Boxes::countsSiblings_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("count");
    // The count covers the box the path leads to and its later siblings of the same type, so the
    // udta between the two tracks is not counted and trak[1] leaves only one.
    QTest::newRow("all tracks") << "/moov/trak" << 2;
    QTest::newRow("from the second track on") << "/moov/trak[1]" << 1;
    QTest::newRow("no third track") << "/moov/trak[2]" << 0;
    QTest::newRow("nothing named") << "/moov/mvex" << 0;
}

void tst_Mp4Boxes::countsSiblings()
{
    QFETCH(QString, path);
    QFETCH(int, count);
    const QByteArray trak = Box("trak", QByteArray());
    Tree tree(Box("moov", trak + Box("udta", QByteArray()) + trak));
    QCOMPARE(MP4_BoxCount(tree.root(), "%s", path.toLatin1().constData()), count);
    // A free-standing box has no root to climb to.
    MP4_Box_s lone{};
    // The other fields are zero, so the box has no parent. An absolute path then gives null
    // instead of searching from the box itself.
    lone.i_type = MP4_FOURCC('t', 'r', 'a', 'k');
    QCOMPARE(MP4_BoxGet(&lone, "/moov"), static_cast<MP4_Box_s *>(nullptr));
    QCOMPARE(MP4_BoxCount(nullptr, "trak"), 0);
}

void tst_Mp4Boxes::leafReaders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stsz fixed size keeps no table") << FullBox("stsz", 0, 0, U32(1024) + U32(1000)) << "stsz"
                                                    << "stsz fixed=1024 count=1000 sizes=none";
    // The count is kept as it is, because no table is allocated that it could overrun. The cut to
    // the payload applies only when sizes are listed one by one.
    QTest::newRow("stsz fixed size with an absurd count")
        << FullBox("stsz", 0, 0, U32(8) + U32(0xFFFFFFFF)) << "stsz"
        << "stsz fixed=8 count=4294967295 sizes=none";
    QTest::newRow("stsz sizes") << FullBox("stsz", 0, 0, U32(0) + U32(3) + U32(10) + U32(20) + U32(30))
                                << "stsz"
                                << "stsz fixed=0 count=3 sizes=[10,20,30]";
    // Ten sizes are declared but 24 bytes follow, which is room for six of four bytes each.
    QTest::newRow("stsz count beyond the payload")
        << FullBox("stsz", 0, 0, U32(0) + U32(10) + U32(1) + U32(2) + U32(3) + U32(4) + U32(5) + U32(6))
        << "stsz"
        << "stsz fixed=0 count=6 sizes=[1,2,3,4,5,6]";
    // 0x40000000 entries of four bytes are 2^32 bytes, which wraps to 0 in 32 bits. The result
    // must still be the two entries that are there.
    QTest::newRow("stsz huge count, two entries")
        << FullBox("stsz", 0, 0, U32(0) + U32(0x40000000) + U32(7) + U32(9)) << "stsz"
        << "stsz fixed=0 count=2 sizes=[7,9]";
    // The payload ends before the count, which then reads as 0 and leaves no table.
    QTest::newRow("stsz header only") << FullBox("stsz", 0, 0, U32(0)) << "stsz"
                                      << "stsz fixed=0 count=0 sizes=none";
    QTest::newRow("stts") << FullBox("stts", 0, 0, U32(2) + U32(10) + U32(512) + U32(1) + U32(1024)) << "stts"
                          << "stts count=2 samples=[10,1] deltas=[512,1024]";
    QTest::newRow("stts count beyond the payload")
        << FullBox("stts", 0, 0, U32(1000000) + U32(5) + U32(3)) << "stts"
        << "stts count=1 samples=[5] deltas=[3]";
    // 0xFFFFFC00 read as a signed number is -1024. Such offsets move a sample's display time ahead
    // of its decoding time.
    QTest::newRow("ctts negative offsets")
        << FullBox("ctts", 1, 0, U32(2) + U32(1) + U32(0xFFFFFC00) + U32(3) + U32(2048)) << "ctts"
        << "ctts count=2 samples=[1,3] offsets=[-1024,2048]";
    QTest::newRow("stsc") << FullBox("stsc", 0, 0,
                                     U32(2) + U32(1) + U32(4) + U32(1) + U32(3) + U32(2) + U32(2))
                          << "stsc"
                          << "stsc count=2 first=[1,3] per=[4,2] desc=[1,2]";
    // An entry takes twelve bytes and sixteen follow the count, so the second entry, which has
    // only its first field, is left out entirely.
    QTest::newRow("stsc half an entry")
        << FullBox("stsc", 0, 0, U32(2) + U32(1) + U32(4) + U32(1) + U32(3)) << "stsc"
        << "stsc count=1 first=[1] per=[4] desc=[1]";
    QTest::newRow("stco two of three offsets")
        << FullBox("stco", 0, 0, U32(3) + U32(100) + U32(200)) << "stco"
        << "stco count=2 offsets=[100,200]";
    QTest::newRow("co64") << FullBox("co64", 0, 0, U32(1) + U64(0x100000000ULL)) << "co64"
                          << "co64 count=1 offsets=[4294967296]";
    // Sample numbers start at 1 in the file and at 0 in the record, so 1, 31 and 61 become 0, 30
    // and 60.
    QTest::newRow("stss 0-based") << FullBox("stss", 0, 0, U32(3) + U32(1) + U32(31) + U32(61)) << "stss"
                                  << "stss count=3 samples=[0,30,60]";
    // The 32-bit time 0xFFFFFFFF has to be widened with its sign to -1, the mark of an empty edit.
    // Widened without it, it would become 4294967295, an ordinary media time.
    QTest::newRow("elst v0 empty edit") << FullBox("elst", 0, 0,
                                                   U32(2) + U32(500) + U32(0xFFFFFFFF) + U16(1) + U16(0) +
                                                       U32(900) + U32(1000) + U16(1) + U16(0))
                                        << "elst"
                                        << "elst count=2 durations=[500,900] times=[-1,1000] rates=[1,1]";
    QTest::newRow("elst v1 64-bit fields")
        << FullBox("elst", 1, 0, U32(1) + U64(0x100000000ULL) + U64(2048) + U16(1) + U16(0)) << "elst"
        << "elst count=1 durations=[4294967296] times=[2048] rates=[1]";
    // Only version 1 uses the 64-bit layout; an unknown version falls back to entries of twelve
    // bytes.
    QTest::newRow("elst v2 read with 32-bit fields")
        << FullBox("elst", 2, 0, U32(1) + U32(77) + U32(5) + U16(0) + U16(0)) << "elst"
        << "elst count=1 durations=[77] times=[5] rates=[0]";
    QTest::newRow("elst count beyond the payload")
        << FullBox("elst", 0, 0, U32(0x10000000) + U32(77) + U32(5) + U16(1) + U16(0)) << "elst"
        << "elst count=1 durations=[77] times=[5] rates=[1]";
    // The code packs three letters of five bits, each counted from 0x60: 0x15C7 splits into 5, 14
    // and 7, which gives e, n and g.
    QTest::newRow("mdhd v0 language")
        << FullBox("mdhd", 0, 0, U32(1) + U32(2) + U32(90000) + U32(180000) + U16(0x15C7) + U16(0)) << "mdhd"
        << "mdhd v0 scale=90000 duration=180000 lang=eng code=15c7";
    QTest::newRow("mdhd v1") << FullBox(
                                    "mdhd", 1, 0,
                                    U64(1) + U64(2) + U32(1000) + U64(0x200000000ULL) + U16(0x55C4) + U16(0))
                             << "mdhd"
                             << "mdhd v1 scale=1000 duration=8589934592 lang=und code=55c4";
    // Fields beyond the end of the payload read as 0. A language code of 0 turns into three
    // characters of 0x60, the backquote.
    QTest::newRow("mdhd short: missing language")
        << FullBox("mdhd", 0, 0, U32(1) + U32(2) + U32(600)) << "mdhd"
        << "mdhd v0 scale=600 duration=0 lang=``` code=0";
    QTest::newRow("mvhd v1") << FullBox(
                                    "mvhd", 1, 0,
                                    U64(0) + U64(0) + U32(1000) + U64(5000) + QByteArray(76, '\0') + U32(3))
                             << "mvhd"
                             << "mvhd v1 scale=1000 duration=5000 next=3";
    QTest::newRow("tkhd v0") << FullBox("tkhd", 0, 3,
                                        U32(0) + U32(0) + U32(2) + U32(0) + U32(400) + QByteArray(52, '\0') +
                                            U32(640 << 16) + U32(360 << 16))
                             << "tkhd"
                             << "tkhd v0 flags=3 id=2 duration=400 size=640x360";
    // The nonzero component type marks a QuickTime handler, whose name starts with a length byte.
    // The 5 cuts "MovieHandler" to "Movie".
    QTest::newRow("hdlr QuickTime name with length byte")
        << FullBox("hdlr", 0, 0,
                   QByteArray("mhlr") + QByteArray("vide") + QByteArray(12, '\0') + U8(5) +
                       QByteArray("MovieHandler"))
        << "hdlr"
        << "hdlr vide name=\"Movie\"";
    // The length 13 includes the terminating zero of the literal. With a component type of 0 there
    // is no length byte, so the S must not be taken for one.
    QTest::newRow("hdlr ISO name is the rest")
        << FullBox("hdlr", 0, 0,
                   U32(0) + QByteArray("soun") + QByteArray(12, '\0') + QByteArray("SoundHandler", 13))
        << "hdlr"
        << "hdlr soun name=\"SoundHandler\"";
    QTest::newRow("hdlr without name")
        << FullBox("hdlr", 0, 0, U32(0) + QByteArray("vide") + QByteArray(12, '\0')) << "hdlr"
        << "hdlr vide name=null";
    // The blanks are part of the brand, hence three of them before "minor" in the expected string.
    QTest::newRow("ftyp major brand only") << Box("ftyp", QByteArray("qt  ")) << "ftyp"
                                           << "ftyp qt   minor=0 brands=";
    QTest::newRow("ftyp brands") << Box("ftyp", QByteArray("isom") + U32(512) + QByteArray("isomiso2mp41"))
                                 << "ftyp"
                                 << "ftyp isom minor=512 brands=isom,iso2,mp41";
    QTest::newRow("iTunes text") << Box("\xa9nam", Box("data", U32(1) + U32(0) + QByteArray("Demo")))
                                 << QString::fromLatin1("\xa9nam") << "cnam text=\"Demo\"";
    // The first number in the data box is its kind: 1 is text and 21 is an integer. The box stays
    // in the tree and only its text is null.
    QTest::newRow("iTunes data that is not text")
        << Box("\xa9nam", Box("data", U32(21) + U32(0) + QByteArray("Demo")))
        << QString::fromLatin1("\xa9nam") << "cnam text=null";
    // The QuickTime form has no data box inside; a 16-bit length and a 16-bit language code come
    // right before the text.
    QTest::newRow("QuickTime text") << Box("\xa9nam", U16(5) + U16(0) + QByteArray("Hello"))
                                    << QString::fromLatin1("\xa9nam") << "cnam text=\"Hello\"";
    // Three bytes hold the length but only half of the language code, so the declared five
    // characters are never looked for.
    QTest::newRow("QuickTime text without language")
        << Box("\xa9nam", U16(5) + U8(0)) << QString::fromLatin1("\xa9nam") << "cnam text=null";
    // The file lists the starts as 300, 100 and 200. Each name has to move along with its start
    // when they are sorted.
    QTest::newRow("chapters sorted by start")
        << FullBox("chpl", 0, 0,
                   U32(0) + U8(3) + U64(300) + U8(1) + "c" + U64(100) + U8(1) + "a" + U64(200) + U8(1) + "b")
        << "chpl"
        << "chpl 100:\"a\" 200:\"b\" 300:\"c\"";
    // The name declares ten characters, but three are left. The chapter is kept with the shortened
    // name.
    QTest::newRow("chapter name cut by the payload")
        << FullBox("chpl", 0, 0, U32(0) + U8(1) + U64(5) + U8(10) + "abc") << "chpl"
        << "chpl 5:\"abc\"";
    QTest::newRow("chapter reference") << Box("tref", Box("chap", U32(2) + U32(7))) << "tref/chap"
                                       << "chap ids=[2,7]";
}

void tst_Mp4Boxes::leafReaders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    Tree tree(bytes);
    QCOMPARE(Describe(MP4_BoxGet(tree.root(), "%s", path.toLatin1().constData())), expected);
}

void tst_Mp4Boxes::sampleEntries_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const QByteArray sps = QByteArray::fromHex("6742c01e");
    const QByteArray pps = QByteArray::fromHex("68ce3c80");
    // 0xFF carries the size of the length fields in its low two bits, 3 + 1 = 4, and 0xE1 the
    // number of sequence parameter sets in its low five bits, 1. The record is 19 bytes: six of
    // header, 2 + 4 for the first set, one count byte and 2 + 4 for the second.
    const QByteArray avcC = Box("avcC", U8(1) + U8(0x42) + U8(0xC0) + U8(0x1E) + U8(0xFF) + U8(0xE1) +
                                            U16(4) + sps + U8(1) + U16(4) + pps);
    // The index without a type reaches an entry whatever it is called, so the same path serves
    // each codec.
    auto entry = [](int i) { return QStringLiteral("moov/trak/mdia/minf/stbl/stsd/[%1]").arg(i); };
    // `desc` counts the body after its first eight bytes: 78 - 8 = 70. The hvc1 row below has a
    // child of 12 bytes and therefore shows 82.
    QTest::newRow("avc1 of exactly 78 bytes has no children")
        << TrackWithEntries("vide", VideoEntry("avc1", 640, 360, QByteArray()), 1) << entry(0)
        << "avc1 vide 640x360 depth=24 desc=70 children=";
    QTest::newRow("avcC child at offset 78")
        << TrackWithEntries("vide", VideoEntry("avc1", 320, 240, avcC), 1) << entry(0) + "/avcC"
        << "avcC profile=66 level=30 length=4 sps=1 pps=1 record=19 sps:6742c01e pps:68ce3c80";
    // The low two bits of 0xFD are 1, so length fields take two bytes. The record ends before the
    // number of parameter sets, which is then 0.
    QTest::newRow("avcC of 5 bytes")
        << TrackWithEntries("vide", VideoEntry("avc1", 8, 8, Box("avcC", QByteArray::fromHex("0142c01efd"))),
                            1)
        << entry(0) + "/avcC"
        << "avcC profile=66 level=30 length=2 sps=0 pps=0 record=5 ";
    // The byte with the length size is missing and reads as 0, which gives 0 + 1 = 1.
    QTest::newRow("avcC of 4 bytes")
        << TrackWithEntries("vide", VideoEntry("avc1", 8, 8, Box("avcC", QByteArray::fromHex("0142c01e"))), 1)
        << entry(0) + "/avcC"
        << "avcC profile=66 level=30 length=1 sps=0 pps=0 record=4 ";
    // fromHex skips the blanks, which only group the fields. The set declares six bytes and two
    // remain: it keeps its declared length with zeros in place of the missing four. Nothing is
    // left for the second count, so pps is 0.
    QTest::newRow("avcC parameter set longer than the box")
        << TrackWithEntries(
               "vide",
               VideoEntry("avc1", 8, 8,
                          Box("avcC", QByteArray::fromHex("0142c01eff e1 0006 6742").replace(' ', ""))),
               1)
        << entry(0) + "/avcC"
        << "avcC profile=66 level=30 length=4 sps=1 pps=0 record=10 sps:674200000000";
    QTest::newRow("stsd holds more entries than it declares")
        << TrackWithEntries(
               "vide", VideoEntry("avc1", 8, 8, QByteArray()) + VideoEntry("mp4v", 16, 16, QByteArray()), 1)
        << "moov/trak/mdia/minf/stbl/stsd"
        << "stsd record";
    // Entries are read up to the end of the stsd box, whatever number it declares.
    QTest::newRow("second entry present despite declared count")
        << TrackWithEntries(
               "vide", VideoEntry("avc1", 8, 8, QByteArray()) + VideoEntry("mp4v", 16, 16, QByteArray()), 1)
        << entry(1) << "mp4v vide 16x16 depth=24 desc=70 children=";
    // The first entry is too short for the fixed video fields. Dropping it ends the list, so index
    // 0 does not move on to the intact mp4v entry.
    QTest::newRow("video entry of 8 bytes is dropped with the rest")
        << TrackWithEntries("vide",
                            Box("avc1", QByteArray(8, '\0')) + VideoEntry("mp4v", 16, 16, QByteArray()), 2)
        << entry(0) << "missing";
    QTest::newRow("hvc1 through the video handler")
        << TrackWithEntries("vide", VideoEntry("hvc1", 64, 48, Box("hvcC", QByteArray::fromHex("01020304"))),
                            1)
        << entry(0) << "hvc1 vide 64x48 depth=24 desc=82 children=hvcC";
    QTest::newRow("hvcC payload")
        << TrackWithEntries("vide", VideoEntry("hvc1", 64, 48, Box("hvcC", QByteArray::fromHex("01020304"))),
                            1)
        << entry(0) + "/hvcC"
        << "hvcC blob=01020304";
    // The box keeps its record although there is no payload, so this is "none" and not "missing".
    QTest::newRow("empty hvcC") << TrackWithEntries("vide",
                                                    VideoEntry("hev1", 64, 48, Box("hvcC", QByteArray())), 1)
                                << entry(0) + "/hvcC"
                                << "hvcC blob=none";
    QTest::newRow("sound v0, esds child at 28")
        << TrackWithEntries("soun",
                            SoundEntry("mp4a", 0, 2, 16, 48000,
                                       FullBox("esds", 0, 0,
                                               U8(3) + U8(25) + U16(1) + U8(0) + U8(4) + U8(17) + U8(0x40) +
                                                   U8(0x15) + BE(0, 3) + U32(128000) + U32(96000) + U8(5) +
                                                   U8(2) + QByteArray::fromHex("1210"))),
                            1)
        << entry(0) << "mp4a soun v0 ch=2 bits=16 rate=48000.0 spp=0 bpf=0 children=esds";
    // The stream type is in the upper six bits of its byte: 0x15 >> 2 = 5, which is audio. Of the
    // two bit rates the second is the average, so avg is 96000 and not 128000.
    QTest::newRow("esds decoder configuration")
        << TrackWithEntries("soun",
                            SoundEntry("mp4a", 0, 2, 16, 48000,
                                       FullBox("esds", 0, 0,
                                               U8(3) + U8(25) + U16(1) + U8(0) + U8(4) + U8(17) + U8(0x40) +
                                                   U8(0x15) + BE(0, 3) + U32(128000) + U32(96000) + U8(5) +
                                                   U8(2) + QByteArray::fromHex("1210"))),
                            1)
        << entry(0) + "/esds"
        << "esds es=1 url=null object=40 stream=5 avg=96000 dsi=1210";
    // The payload starts directly with the decoder descriptor, tag 4, so the stream id stays 0.
    // Its length of 13 covers just the fixed fields, which leaves no specific info.
    QTest::newRow("esds without ES descriptor")
        << FullBox("esds", 0, 0, U8(4) + U8(13) + U8(0x20) + U8(0x11) + BE(0, 3) + U32(0) + U32(5)) << "esds"
        << "esds es=0 url=null object=20 stream=4 avg=5 dsi=null";
    // Lengths carry seven bits per byte, with the high bit announcing another byte: 0x80 0x80 30
    // is 30, and 0x81 0x00 is 1 * 128 + 0 = 128. The flag 0x40 says that a URL follows, with its
    // own length byte.
    QTest::newRow("esds with URL and long lengths")
        << FullBox("esds", 0, 0,
                   U8(3) + U8(0x80) + U8(0x80) + U8(30) + U16(9) + U8(0x40) + U8(3) + "abc" + U8(4) + U8(17) +
                       U8(0x6B) + U8(0x15) + BE(0, 3) + U32(0) + U32(0) + U8(5) + U8(0x81) + U8(0x00) +
                       QByteArray(128, '\x07'))
        << "esds"
        << QStringLiteral("esds es=9 url=\"abc\" object=6b stream=5 avg=0 dsi=") +
               QString::fromLatin1(QByteArray(128, '\x07').toHex());
    // Tag 5 declares four bytes but two are left. Unlike a parameter set in avcC this is not
    // filled up with zeros; the whole box goes.
    QTest::newRow("esds specific info longer than the box is dropped")
        << FullBox("esds", 0, 0,
                   U8(4) + U8(17) + U8(0x40) + U8(0x15) + BE(0, 3) + U32(0) + U32(0) + U8(5) + U8(4) +
                       QByteArray::fromHex("1210"))
        << "esds"
        << "missing";
    // The shifts lay the fields out from the top of 24 bits: 2 bits of fscod, 5 of bsid, 3 of
    // bsmod, 3 of acmod, 1 of lfeon and 5 of bit rate code, with five unused bits at the end.
    QTest::newRow("dac3")
        << Box("dac3", BE((1u << 22) | (8u << 17) | (0u << 14) | (7u << 11) | (1u << 10) | (10u << 5), 3))
        << "dac3"
        << "dac3 fscod=1 bsid=8 bsmod=0 acmod=7 lfeon=1 bitrate=10";
    // One byte is less than the three needed, so the box stays with its fields at 0.
    QTest::newRow("dac3 short") << Box("dac3", U8(1)) << "dac3"
                                << "dac3 fscod=0 bsid=0 bsmod=0 acmod=0 lfeon=0 bitrate=0";
    // Version 1 adds four 32-bit numbers, so children start at 28 + 16 = 44. The first is samples
    // per packet and the third bytes per frame; the distinct values 64, 34, 68 and 2 would reveal
    // a mix-up.
    QTest::newRow("sound v1 with packet fields, children at 44")
        << TrackWithEntries("soun",
                            SoundEntry("ima4", 1, 2, 16, 8000,
                                       U32(64) + U32(34) + U32(68) + U32(2) + Box("wave", QByteArray())),
                            1)
        << entry(0) << "ima4 soun v1 ch=2 bits=16 rate=8000.0 spp=64 bpf=68 children=wave";
    // Seven bytes follow the common part instead of sixteen, so the packet fields stay 0. The
    // version is still reported as 1, and seven bytes are too few for a child header.
    QTest::newRow("sound v1 too short is read as v0")
        << TrackWithEntries("soun", SoundEntry("ima4", 1, 2, 16, 8000, U32(64) + U16(34) + U8(0)), 1)
        << entry(0) << "ima4 soun v1 ch=2 bits=16 rate=8000.0 spp=0 bpf=0 children=";
    // In version 2 the real rate is a double and the real channel count a 32-bit number after it.
    // They replace the 1 and the 3 in the common fields, and the 72 in front of the rate shows up
    // as spp.
    QTest::newRow("sound v2 at 48000 Hz")
        << TrackWithEntries(
               "soun",
               SoundEntry("lpcm", 2, 3, 16, 1, U32(72) + Double(48000.0) + U32(2) + QByteArray(20, '\0')), 1)
        << entry(0) << "lpcm soun v2 ch=2 bits=16 rate=48000.0 spp=72 bpf=0 children=";
    // The rate is kept in two 16-bit halves, and 96000 does not fit into one: 96000 = 1 * 65536 +
    // 30464. The upper field then shows 30464 and the lower one 1.
    QTest::newRow("sound v2 at 96000 Hz")
        << TrackWithEntries(
               "soun",
               SoundEntry("lpcm", 2, 3, 16, 1, U32(72) + Double(96000.0) + U32(6) + QByteArray(20, '\0')), 1)
        << entry(0) << "lpcm soun v2 ch=6 bits=16 rate=30464.1 spp=72 bpf=0 children=";
    // The entry declares two channels; for this type the reader sets one regardless.
    QTest::newRow("AMR is mono") << TrackWithEntries("soun", SoundEntry("samr", 0, 2, 16, 8000, QByteArray()),
                                                     1)
                                 << entry(0) << "samr soun v0 ch=1 bits=16 rate=8000.0 spp=0 bpf=0 children=";
    // QuickTime files repeat the codec type inside wave with a body too short for a sound entry,
    // here 20 bytes instead of 28. It has to stay with zeroed fields, because dropping it would
    // end the list inside wave.
    QTest::newRow("short mp4a inside wave is kept empty")
        << TrackWithEntries("soun",
                            SoundEntry("mp4a", 1, 2, 16, 44100,
                                       U32(1024) + U32(0) + U32(4) + U32(2) +
                                           Box("wave", Box("frma", QByteArray("mp4a")) +
                                                           Box("mp4a", QByteArray(20, '\0')))),
                            1)
        << entry(0) + "/wave/mp4a"
        << "mp4a soun v0 ch=0 bits=0 rate=0.0 spp=0 bpf=0 children=";
    // The justification 0xFFFFFFFE is -2 as a signed number and comes out as 0 in both directions.
    // The values 1, 2 and 3 are the background colour and must be skipped before the box is read.
    QTest::newRow("text entry through the text handler")
        << TrackWithEntries("text",
                            Box("text", U32(0) + U16(0) + U16(1) + U32(0) + U32(0xFFFFFFFE) + U16(1) +
                                            U16(2) + U16(3) + U16(10) + U16(20) + U16(30) + U16(40)),
                            1)
        << entry(0) << "text text justify=0,0 box=10,20,30,40";
    // Here the justification is two signed bytes, so 0xFF reads as -1. One 32-bit colour follows
    // instead of three 16-bit values, so the box starts at another offset than in the row above.
    QTest::newRow("timed text entry")
        << TrackWithEntries("sbtl",
                            Box("tx3g", U32(0) + U16(0) + U16(1) + U32(0) + U8(1) + U8(0xFF) + U32(0) +
                                            U16(5) + U16(6) + U16(7) + U16(8)),
                            1)
        << entry(0) << "tx3g text justify=1,-1 box=5,6,7,8";
}

void tst_Mp4Boxes::sampleEntries()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    Tree tree(bytes);
    QCOMPARE(Describe(MP4_BoxGet(tree.root(), "%s", path.toLatin1().constData())), expected);
}

void tst_Mp4Boxes::dateStrings_data()
{
    QTest::addColumn<quint64>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint64(0) << "694977d-00h:00m:00s";
    // The sum is one day, one hour and 61 seconds, so the last part must carry over into one
    // minute and one second.
    QTest::newRow("a day and a bit") << quint64(86400 + 3600 + 61) << "694978d-01h:01m:01s";
}

void tst_Mp4Boxes::dateStrings()
{
    QFETCH(quint64, time);
    QFETCH(QString, text);
    // The function is given no buffer size, so the array has to be large enough for the longest
    // result; the strings tested here take 19 characters and the terminator.
    char out[128];
    MP4_ConvertDate2Str(out, time);
    QCOMPARE(QString::fromLatin1(out), text);
}

void tst_Mp4Boxes::corruptCountsAllocateWithinThePayload()
{
    // A leaf box declaring more bytes than the file holds is never read into memory.
    Tree tree(
        Box("moov", Box("stbl", U32(0x7FFFFFF0) + QByteArray("stsz") + U32(0) + U32(0) + U32(0xFFFFFFFF))) +
        Box("free", QByteArray(8, 'x')));
    // The stsz box claims almost 2 GB and is left out. Its parents remain, and the free box is
    // found from the size of moov, which is correct.
    QCOMPARE(tree.Shape(), QStringLiteral("moov(stbl) free"));
    // Every table: a declared count of 2^32-1 over a payload of 24 bytes.
    const QRegularExpression count(QStringLiteral(" count=(\\d+) "));
    // stsz is not in the list, since a fixed sample size comes before its count and these bytes
    // would set one, which leaves the count uncut.
    for (const char *type : {"stts", "ctts", "stsc", "stco", "co64", "stss", "elst"}) {
        Tree one(FullBox(type, 0, 0, U32(0xFFFFFFFF) + QByteArray(24, '\1')));
        const QRegularExpressionMatch match = count.match(Describe(one.root()->p_first));
        QVERIFY2(match.hasMatch(), type);
        // 24 bytes hold at most six entries of the smallest size, four bytes, as in stco and stss.
        // Tables with larger entries must end up with fewer, for example three in stts.
        QVERIFY2(match.captured(1).toUInt() <= 6, type);
    }
}

void tst_Mp4Boxes::deepNestingEndsReading()
{
    QByteArray nested = Box("mvhd", QByteArray(8, '\0'));
    // Each round adds only eight bytes, so a file of about 40 KB reaches 5000 levels. A reader
    // that went down without a limit would use a stack frame or more for each of them.
    for (int i = 0; i < 5000; ++i)
        nested = Box("moov", nested);
    Tree tree(nested + Box("free", QByteArray(8, 'x')));
    // The depth at which reading stops is left open; the test asks only for two levels at the
    // start and for the sibling behind the nest, which is reached through the size of the
    // outermost box.
    QVERIFY(tree.Shape().startsWith(QLatin1String("moov(moov(")));
    QVERIFY(tree.Shape().endsWith(QLatin1String(" free")));
}

QTEST_GUILESS_MAIN(tst_Mp4Boxes)
#include "tst_Mp4Boxes.moc"
