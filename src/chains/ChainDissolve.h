// Undo and Delete Chain/Group: a chain or group set free or deleted, and a deleted chain back.
#pragma once

namespace nvx {

struct Workspace;

// The backup of the last deleted chain's file in the temporary folder.
inline constexpr char kLastChainBackup[] = "LastCh.B$$";

// Every member of `membership` (+n chain n, -n group n) set free (Undo) or deleted (Delete),
// its chain file removed and its number released. A deleted chain's file is kept as the backup
// and the chain becomes the undo record's deleted chain.
void DissolveChain(Workspace& ws, int membership, bool deleteMembers);

// Ctrl+A: every chain and group at once. Deleted members carry the restore mark, so that
// Undelete Last Delete brings them back (free); then every number is released and every chain
// file deleted.
void DissolveAllChains(Workspace& ws, bool deleteMembers);

// Undo Last Operation of a deleted chain: its members come back with the chain number and its
// file comes back from the backup. When the number has been taken since, the members come back
// free and no file is written.
void RestoreDeletedChain(Workspace& ws, int chain);

}  // namespace nvx
