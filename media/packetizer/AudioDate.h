#pragma once
// The end date of an audio stream: a time in microseconds advanced by sample counts, carrying
// the remainder of each division so that the dates never drift over hours of audio.

#include <cstdint>

struct __tag_audio_date_t
{
    int64_t date;      // microseconds
    uint32_t divider;  // samples per second
    uint32_t remainder;
};

void aout_DateInit(__tag_audio_date_t *d, uint32_t divider);
void aout_DateSet(__tag_audio_date_t *d, int64_t value);
void aout_DateMove(__tag_audio_date_t *d, int64_t delta);
int64_t aout_DateGet(const __tag_audio_date_t *d);
// Advances by n samples and returns the new date; a date without a rate (divider 0) stays.
int64_t aout_DateIncrement(__tag_audio_date_t *d, uint32_t n);
