/*
 * Keeps whole microseconds in date and the leftover fraction, in units of 1/divider, in remainder.
 */
#include "media/packetizer/AudioDate.h"

void aout_DateInit(__tag_audio_date_t *d, uint32_t divider)
{
    d->date = 0;
    d->divider = divider;
    d->remainder = 0;
}

void aout_DateSet(__tag_audio_date_t *d, int64_t value)
{
    d->date = value;
    d->remainder = 0;
}

void aout_DateMove(__tag_audio_date_t *d, int64_t delta)
{
    // The fraction stays, as a shift does not alter it.
    d->date += delta;
}

int64_t aout_DateGet(const __tag_audio_date_t *d)
{
    return d->date;
}

int64_t aout_DateIncrement(__tag_audio_date_t *d, uint32_t n)
{
    if (d->divider == 0)
        return d->date;
    const uint64_t micro = static_cast<uint64_t>(n) * 1000000u;
    d->date += static_cast<int64_t>(micro / d->divider);
    d->remainder += static_cast<uint32_t>(micro % d->divider);
    // At 44100 Hz, 1024 samples add 23219 and leave 42100; the next 1024 bring the remainder to
    // 84200, so one microsecond is carried and 40100 stays.
    if (d->remainder >= d->divider) {
        d->date += 1;
        d->remainder -= d->divider;
    }
    return d->date;
}
