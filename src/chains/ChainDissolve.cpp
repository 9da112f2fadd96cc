/*
 * Sets the members of a chain or group free or deletes them, removes the chain file and releases
 * the number, and can bring a deleted chain back. DissolveChain and DissolveAllChains walk every
 * drawing slot through the LoadElem/SaveElem buffer, matching on the element's tag (+n chain n, -n
 * group n). When DissolveChain deletes a chain, it copies the chain file to the backup and puts
 * the chain number in the undo record. RestoreDeletedChain, given that number, restores the tagged
 * deleted elements and copies the backup back. Each of the three ends by calling the enableMenus
 * hook when it is set.
 */
#include "chains/ChainDissolve.h"

#include <array>
#include <cmath>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "chains/ChainBuilder.h"
#include "chains/ChainColours.h"
#include "chains/ChainFile.h"
#include "chains/ChainNumbers.h"
#include "core/Workspace.h"
#include "geometry/DeleteElements.h"

namespace nvx {

namespace {


// Hooks may be unset: an empty std::function is skipped, because calling it would throw
// bad_function_call.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// A hatch line's positive tag is its hatch set, not a chain.
bool Member(const ElementRecord& record, int membership) {
  // A match needs the same tag, with one exception. For membership 3, a hatch line tagged 3
  // belongs to hatch set 3 and is not a member, while a hatch line tagged -3 is a member of group
  // 3.
  if (record.tag != membership) return false;
  return !(DecodeType(record.code) == element_type::kHatch && record.tag > 0);
}

// Negative decoded types count as not live.
bool LiveType(int type) { return type >= 0; }

void SetFree(Workspace& ws, int slot) {
  LoadElem(ws, slot);
  ws.CurrentElement.tag = 0;
  SaveElem(ws, slot);
  Call(ws.hooks.drawCurrentElement);
}

// The point of a chain file's start record; the origin when it has none.
std::array<double, 3> StartOfChainFile(const std::string& path) {
  // A start record reads "9," and then up to three comma-separated numbers. Reading stops at the
  // first value that is unreadable or not finite, keeping the values read so far and zero for the
  // rest, so "9,1.5,2" gives {1.5, 2, 0}.
  std::array<double, 3> start{0.0, 0.0, 0.0};
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line.size() < 2 || line[0] != '9' || line[1] != ',') return start;
  const char* p = line.data() + 2;
  const char* const last = line.data() + line.size();
  for (double& value : start) {
    double read = 0;
    const auto [end, error] = std::from_chars(p, last, read);
    if (error != std::errc() || !std::isfinite(read)) break;
    value = read;
    // Only one comma is skipped; any other character makes the next from_chars fail, which ends
    // the loop.
    p = end < last && *end == ',' ? end + 1 : end;
  }
  return start;
}

std::string BackupPath(const Workspace& ws) { return ws.options.TemporaryDirectory + kLastChainBackup; }

void LowerGroupCounter(Workspace& ws) {
  ChainTable& table = ws.chains.table;
  // The count never goes below zero, and Group to Chain is made unavailable once no group is left.
  if (--table.groupsInUse <= 0) {
    table.groupsInUse = 0;
    ws.menus.SetAvailable("mnuMGroupToChain", false);
  }
}

}  // namespace

void DissolveChain(Workspace& ws, int membership, bool deleteMembers) {
  // Tag 0 marks free elements, so there is nothing to dissolve.
  if (membership == 0) return;
  // The chain in progress is ended first, so its file is closed before it may be removed.
  EndChain(ws);
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& record = ws.store[slot];
    if (!Member(record, membership)) continue;
    if (!LiveType(DecodeType(record.code))) {
      // A member deleted on its own only leaves the chain.
      const bool loadDeleted = ws.LoadDeleted;
      // LoadDeleted is set only around this load and then put back to the caller's value.
      ws.LoadDeleted = true;
      LoadElem(ws, slot);
      ws.LoadDeleted = loadDeleted;
      ws.CurrentElement.tag = 0;
      SaveElem(ws, slot);
      continue;
    }
    if (deleteMembers) {
      LoadElem(ws, slot);
      DeleteLoadedElement(ws, slot, false);  // keeps its tag, for Undo Last Operation
      ws.DrawingModified = true;
    } else {
      SetFree(ws, slot);
    }
  }
  if (membership < 0) LowerGroupCounter(ws);
  // Groups use the magnitude too: membership -4 looks for the file and frees the number of 4.
  const int number = membership < 0 ? -membership : membership;
  const std::string file = ChainFilePath(ws, number);
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    // Only a deleted chain is backed up. The undo record is cleared either way, but deletedChain
    // is set only when the copy succeeded, so a failed copy leaves nothing to undo.
    if (deleteMembers && membership > 0) {
      std::filesystem::copy_file(file, BackupPath(ws), std::filesystem::copy_options::overwrite_existing, error);
      ws.command.undo = UndoRecord{};
      if (!error) ws.command.undo.deletedChain = number;
    }
    // The error_code overloads report failures in `error` instead of throwing.
    std::filesystem::remove(file, error);
  }
  FreeChainNumber(ws, number, false);
  Call(ws.hooks.enableMenus);
}

void DissolveAllChains(Workspace& ws, bool deleteMembers) {
  EndChain(ws);
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& record = ws.store[slot];
    // Free elements, elements already carrying the restore mark, and hatch sets are skipped.
    if (record.tag == 0 || HasRestoreMark(record.tag) || (DecodeType(record.code) == element_type::kHatch && record.tag > 0))
      continue;
    if (!LiveType(DecodeType(record.code))) continue;
    LoadElem(ws, slot);
    // The tag is cleared before deleting, so an element brought back by Undelete Last Delete comes
    // back free.
    ws.CurrentElement.tag = 0;
    if (deleteMembers) {
      DeleteLoadedElement(ws, slot, true);
      ws.DrawingModified = true;
    } else {
      SaveElem(ws, slot);
      Call(ws.hooks.drawCurrentElement);
    }
  }
  // ResetChains frees every number and deletes every chain file, so nothing here touches files.
  ResetChains(ws);
  Call(ws.hooks.enableMenus);
}

void RestoreDeletedChain(Workspace& ws, int chain) {
  ChainTable& table = ws.chains.table;
  // The number must be in the table's range and still free. If it has been taken since, the chain
  // cannot be given back.
  const bool numberFree = chain >= 1 && chain <= table.Size() && table.Free(chain);
  std::error_code error;
  const bool backup = std::filesystem::exists(BackupPath(ws), error);
  const bool keepChain = numberFree && backup;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& record = ws.store[slot];
    // Only deleted elements still carrying the chain's tag are considered, and any that
    // RestoreDeletedElement refuses stay deleted.
    if (record.tag != chain || !IsDeletedType(DecodeType(record.code))) continue;
    if (!RestoreDeletedElement(ws, slot)) continue;
    // Without a free number or a backup, each restored element is saved with tag 0.
    if (!keepChain) {
      ws.CurrentElement.tag = 0;
      SaveElem(ws, slot);
      continue;
    }
    if (ws.hooks.drawCurrentElementAs) ws.hooks.drawCurrentElementAs(kChainColourSlot);
  }
  if (!keepChain) return;
  const std::string file = ChainFilePath(ws, chain);
  std::filesystem::copy_file(BackupPath(ws), file, std::filesystem::copy_options::overwrite_existing, error);
  // If the copy failed, the file cannot be read and the start falls back to the origin.
  table.start[static_cast<std::size_t>(chain)] = StartOfChainFile(file);
  ++table.inUse;
  Call(ws.hooks.enableMenus);
}

}  // namespace nvx
