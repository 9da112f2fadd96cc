/*
 * Measures the chains of the chain files. MeasureChainFiles reads each chain file's whole text
 * under the number in its name and hands the map to MeasureChainTexts. That loads every text as a
 * nested chain, nests them all, then totals counts, boundary length and extents, with closed
 * chains at odd depth taken away as holes.
 */
#include "hatch/AreaMeasure.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "chains/ChainBuilder.h"
#include "chains/ChainFile.h"
#include "chains/ChainFindings.h"
#include "chains/ChainNesting.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

// The chain numbers of a chain file's name ("00012.CB$" is 12); 0 for another name.
int NumberOfChainFile(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  if (stem.empty() || !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); })) return 0;
  // At most nine digits, so std::stoi cannot overflow an int.
  return stem.size() > 9 ? 0 : std::stoi(stem);
}

}  // namespace

ChainAreaMeasure MeasureChainTexts(Workspace& ws, const std::map<int, std::string>& texts) {
  ChainAreaMeasure measure;
  std::vector<NestedChain> chains;
  chains.reserve(texts.size());
  for (const auto& [number, text] : texts) {
    NestedChain chain;
    chain.number = number;
    // A failed load returns at once with every total still zero.
    if (!LoadNestedChain(ws, chain, text, ChainFileName(number))) {
      measure.stopped = true;
      return measure;
    }
    chains.push_back(std::move(chain));
  }
  NestChains(chains);
  for (const NestedChain& chain : chains) {
    ++measure.chains;
    measure.boundaryLength += ProfileLength(chain.profile);
    Include(measure.extents, chain.box);
    if (!chain.closed) {
      if (chain.profile.count >= 2) measure.report.warnings.push_back(OpenOutlineFinding(chain.number, chain.profile));
      ++measure.openChains;
      // Position in number order, counted from 1: the third chain loaded gives 3.
      if (measure.firstOpen == 0) measure.firstOpen = measure.chains;
      continue;
    }
    const bool hole = chain.depth % 2 == 1;
    ++(hole ? measure.holes : measure.parts);
    // Winding is ignored and depth decides the sign: an outline of 100 around a hole of 30 gives
    // 70.
    measure.area += hole ? -std::fabs(chain.area) : std::fabs(chain.area);
  }
  return measure;
}

ChainAreaMeasure MeasureChainFiles(Workspace& ws) {
  std::map<int, std::string> texts;
  for (const std::string& path : ChainFilesInOrder(ws)) {
    std::ifstream in(path, std::ios::binary);
    const int number = NumberOfChainFile(path);
    // Unreadable files and names that are not all digits are skipped.
    if (!in || number == 0) continue;
    texts[number] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return MeasureChainTexts(ws, texts);
}

}  // namespace nvx
