#pragma once
// FFmpeg, loaded on first use instead of with the client. Its libraries pull in more than a
// hundred others (every codec and protocol they were built with); loading and relocating them
// was most of the client's start-up, although nothing plays before the operator signs in. The
// shell starts Preload() in the background once the sign-in window shows, so the first stream
// rarely waits for it.
//
// Calls keep FFmpeg's names and signatures: FfmpegLib::avcodec_open2(ctx, codec, &options).
// The first call, from any thread, loads the libraries; a client whose FFmpeg libraries are
// missing cannot play at all, so that failure ends the process with the loader's message.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/hwcontext.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
#include <libavutil/time.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// Every FFmpeg call of the client, with the library that holds it.
#define VANTORY_FFMPEG_CALLS(X)             \
    X(avutil, av_buffer_create)             \
    X(avutil, av_buffer_ref)                \
    X(avutil, av_buffer_unref)              \
    X(avutil, av_channel_layout_default)    \
    X(avutil, av_channel_layout_uninit)     \
    X(avutil, av_dict_free)                 \
    X(avutil, av_dict_set)                  \
    X(avutil, av_dict_set_int)              \
    X(avutil, av_frame_alloc)               \
    X(avutil, av_frame_free)                \
    X(avutil, av_frame_ref)                 \
    X(avutil, av_frame_unref)               \
    X(avutil, av_free)                      \
    X(avutil, av_freep)                     \
    X(avutil, av_get_bytes_per_sample)      \
    X(avutil, av_get_pix_fmt_name)          \
    X(avutil, av_pix_fmt_desc_get)          \
    X(avutil, av_gettime)                   \
    X(avutil, av_hwdevice_ctx_create)       \
    X(avutil, av_hwdevice_get_type_name)    \
    X(avutil, av_hwdevice_iterate_types)    \
    X(avutil, av_image_alloc)               \
    X(avutil, av_image_check_size)          \
    X(avutil, av_image_fill_arrays)         \
    X(avutil, av_image_fill_linesizes)      \
    X(avutil, av_image_fill_plane_sizes)    \
    X(avutil, av_log_format_line2)          \
    X(avutil, av_log_set_callback)          \
    X(avutil, av_log_set_level)             \
    X(avutil, av_malloc)                    \
    X(avutil, av_mallocz)                   \
    X(avutil, av_realloc)                   \
    X(avutil, av_rescale_q)                 \
    X(avutil, av_rescale_rnd)               \
    X(avutil, av_samples_alloc)             \
    X(avutil, av_samples_get_buffer_size)   \
    X(avcodec, av_packet_alloc)             \
    X(avcodec, av_packet_free)              \
    X(avcodec, av_packet_unref)             \
    X(avcodec, avcodec_align_dimensions2)   \
    X(avcodec, avcodec_alloc_context3)      \
    X(avcodec, avcodec_default_get_buffer2) \
    X(avcodec, avcodec_default_get_format)  \
    X(avcodec, avcodec_find_decoder)        \
    X(avcodec, avcodec_flush_buffers)       \
    X(avcodec, avcodec_free_context)        \
    X(avcodec, avcodec_open2)               \
    X(avcodec, avcodec_receive_frame)       \
    X(avcodec, avcodec_send_packet)         \
    X(avformat, av_find_input_format)       \
    X(avformat, av_read_frame)              \
    X(avformat, av_read_play)               \
    X(avformat, avformat_alloc_context)     \
    X(avformat, avformat_close_input)       \
    X(avformat, avformat_network_init)      \
    X(avformat, avformat_open_input)        \
    X(swresample, swr_alloc_set_opts2)      \
    X(swresample, swr_convert)              \
    X(swresample, swr_free)                 \
    X(swresample, swr_get_delay)            \
    X(swresample, swr_init)                 \
    X(swscale, sws_freeContext)             \
    X(swscale, sws_getCachedContext)        \
    X(swscale, sws_getCoefficients)         \
    X(swscale, sws_scale)                   \
    X(swscale, sws_setColorspaceDetails)

class FfmpegLib
{
public:
    struct Api {
#define VANTORY_FFMPEG_SLOT(lib, name) decltype(&::name) name = nullptr;
        VANTORY_FFMPEG_CALLS(VANTORY_FFMPEG_SLOT)
#undef VANTORY_FFMPEG_SLOT
    };

    // The resolved calls; loads the libraries on the first call.
    static const Api &Get();
    // Loads the libraries on a pool thread unless they are loaded or loading.
    static void Preload();
    // Whether the libraries are loaded (for tests and the start-up benchmark).
    static bool IsLoaded();

#define VANTORY_FFMPEG_CALL(lib, name)                                                                              \
    template <typename... A>                                                                                       \
    static auto name(A... a) -> decltype(::name(a...))                                                             \
    {                                                                                                              \
        return Get().name(a...);                                                                                   \
    }
    VANTORY_FFMPEG_CALLS(VANTORY_FFMPEG_CALL)
#undef VANTORY_FFMPEG_CALL
};
