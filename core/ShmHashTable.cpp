/*
 * Finds a camera's slot and turns it into the keys of its live streams. In this build the table
 * getter returns null, so GetHashKey logs and gives -1, which LiveIPCKey and LiveAdoIPCKey pass
 * on. The methods that would change the table only log and refuse.
 */
#include "core/ShmHashTable.h"

#include "core/JournalSender.h"

int ShmHashTable::GetKeyById(int id) const
{
    for (int i = 0; i < kSlots; ++i) {
        // Atomic, because another process may write the slot during the scan.
        if (__atomic_load_n(&ids[i], __ATOMIC_SEQ_CST) == id) {
            return i;
        }
    }
    return -1;
}

int ShmHashTable::Init(int, HASH_TABLE_TYPE)
{
    VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID, "Hash table cannot be cahnged by local display.");
    return -1;
}

int ShmHashTable::Insert(int)
{
    VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID, "Hash table cannot be cahnged by local display.");
    return -1;
}

int ShmHashTable::Delete(int)
{
    VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID, "Hash table cannot be cahnged by local display.");
    return -1;
}

int VTRYShmCamHashIPCKey()
{
    return 0x1818000D;
}

int LocalDispShmDbgLogIPCKey()
{
    return 0x1818000A;
}

int GetHashKey(int camId, HASH_TABLE_TYPE type)
{
    ShmHashTable *table = VTRYShmCamHashTableAt();
    if (!table) {
        VTRY_LOG(LOG_CATEG_INVALID, LOG_LEVEL_INVALID, "Failed to attach shm hash table [%d]",
                 static_cast<int>(type));
        return -1;
    }
    return table->GetKeyById(camId);
}

// Slot 2, stream 1 adds 818 + 47 to the base. Only the low three bits of stream count, so streams
// add at most 329, less than the 409 between slots, and keys of different slots never meet.
int LiveIPCKeyFromHash(int key, int stream)
{
    return key < 0 ? -1 : key * 409 + (stream & 7) * 47 + 0x181824A1;
}

// The base lies 31 above the video one, less than the stream step of 47, so audio and video keys
// stay distinct.
int LiveAdoIPCKeyFromHash(int key, int stream)
{
    return key < 0 ? -1 : key * 409 + (stream & 7) * 47 + 0x181824C0;
}

int LiveIPCKey(int camId, int stream)
{
    return LiveIPCKeyFromHash(GetHashKey(camId, HASH_TABLE_TYPE_CAMERA), stream);
}

int LiveAdoIPCKey(int camId, int stream)
{
    return LiveAdoIPCKeyFromHash(GetHashKey(camId, HASH_TABLE_TYPE_CAMERA), stream);
}

ShmHashTable *VTRYShmCamHashTableAt()
{
    return nullptr;
}

void *LocalDispShmDbgLogCfgAt()
{
    return nullptr;
}

ShmStreamFifo *LiveStreamFifoAt(int camId, int stream)
{
    GetHashKey(camId, HASH_TABLE_TYPE_CAMERA);
    return nullptr;
}

ShmStreamFifo *LiveAdoStreamFifoAt(int camId, int stream)
{
    GetHashKey(camId, HASH_TABLE_TYPE_CAMERA);
    return nullptr;
}
