#pragma once
// A byte ring of fixed capacity, allocated once. Writes are all or nothing; reads and removals
// take what is there. Not locked: its owner (an audio mixer input) guards it.

class SimpleRingBuffer
{
public:
    explicit SimpleRingBuffer(int capacity);
    ~SimpleRingBuffer();
    SimpleRingBuffer(const SimpleRingBuffer &) = delete;
    SimpleRingBuffer &operator=(const SimpleRingBuffer &) = delete;

    // `len` bytes, or nothing (0) when fewer than `len` bytes are free.
    int Write(const unsigned char *data, int len);
    // Copies out up to `len` bytes; the number copied.
    int Read(unsigned char *dst, int len);
    // Drops up to `len` bytes from the read side; the number dropped.
    int Remove(int len);
    // Drops everything, but only when more than `limit` bytes are buffered; the number dropped.
    int Clear(int limit);
    // The bytes buffered.
    int Peak() const { return m_count; }
    bool IsEmpty() const { return m_count <= 0; }
    int Capacity() const { return m_capacity; }

private:
    unsigned char *m_data = nullptr;
    int m_capacity;
    int m_count = 0;
    int m_writePos = 0;
    int m_readPos = 0;
};
