// The folder listing against a plain model of what it must answer: the
// exact spelling first, else the first case variant in sorted order, of all
// names or of those a lookup counts; files matched by a case-blind prefix
// and suffix in sorted order.

#include "common/folder_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/file_names.h"

namespace {

// What the listing must answer, computed the slow, obvious way.
struct ModelListing {
  std::map<std::string, bool> names;  // name -> is a folder

  std::string spelling(const std::string& name, const std::function<bool(const std::string&)>& counts = {}) const {
    if (names.count(name) && (!counts || counts(name))) return name;
    for (const auto& [n, folder] : names)  // sorted: the first variant wins
      if (common::equalsIgnoringCase(n, name) && (!counts || counts(n))) return n;
    return {};
  }
  std::vector<std::string> matching(const std::string& prefix, const std::string& suffix) const {
    std::vector<std::string> out;
    for (const auto& [n, folder] : names)
      if (!folder && n.size() >= prefix.size() + suffix.size() &&
          common::equalsIgnoringCase(n.substr(0, prefix.size()), prefix) &&
          common::equalsIgnoringCase(n.substr(n.size() - suffix.size()), suffix))
        out.push_back(n);
    return out;
  }
};

std::vector<std::string> strings(const std::vector<std::string_view>& views) {
  return std::vector<std::string>(views.begin(), views.end());
}

void expectSame(const common::FolderNames& flat, const ModelListing& model, const std::vector<std::string>& probes,
                const std::string& when) {
  // Where only some names count: here those that upper-casing changes.
  const auto notUpper = [](const std::string& n) { return n != common::upperCase(n); };
  for (const std::string& p : probes) {
    EXPECT_EQ(flat.spelling(p), model.spelling(p)) << when << ": " << p;
    EXPECT_EQ(flat.spelling(p, notUpper), model.spelling(p, notUpper)) << when << ", not upper-case: " << p;
  }
  for (const auto& [prefix, suffix] : std::vector<std::pair<std::string, std::string>>{
           {"", ""}, {"dq", ".ben"}, {"DQT", ".BEN"}, {"y", ""}, {"DQT1", "1.BEN"}, {"DQT1.BE", "N"}, {"x", "y"}})
    EXPECT_EQ(strings(flat.matching(prefix, suffix)), model.matching(prefix, suffix)) << when << ": " << prefix;
  EXPECT_EQ(flat.size(), model.names.size()) << when;
}

struct Step {
  char op;  // '+' add, '-' remove, 'd' add a folder
  std::string name;
};

// Case variants arriving and leaving in every order, a folder among the
// names, names that sort before their upper-case form ('_' lies between the
// letter cases), a prefix that is a whole name.
const std::vector<Step> kSteps = {
    {'+', "DQT1.BEN"}, {'+', "dqt1.ben"}, {'+', "Dqt1.Ben"}, {'d', "DQT2.BEN"}, {'+', "DQT_1.BEN"},
    {'+', "dqt_1.ben"}, {'+', "DQTa.BEN"}, {'+', "DQTA.BEN"}, {'+', "DQT1.BEN"}, {'-', "DQT1.BEN"},
    {'-', "dqt1.ben"},  {'+', "DQT1.BEN"}, {'-', "Dqt1.Ben"}, {'-', "nothing"},  {'-', "DQT1.BEN"},
    {'+', "y"},         {'+', "Y"},        {'-', "y"},        {'+', "DQT10.BEN"}, {'+', "DQT1.BEN"},
    {'+', "dqt10.BEN"}, {'-', "DQT10.BEN"}, {'+', "DQT.BEN"},
};

TEST(FolderNames, AnswersAsThePlainModelAfterEachStep) {
  const std::vector<std::string> probes = {"DQT1.BEN", "dqt1.ben", "dQT1.bEN", "DQT2.BEN", "dqt2.ben", "dqt_1.BEN",
                                           "dqta.ben", "y",        "Y",        "dqt10.ben", "missing",  ""};
  common::FolderNames flat;
  ModelListing model;
  for (size_t i = 0; i < kSteps.size(); ++i) {
    const Step& s = kSteps[i];
    if (s.op == '-') {
      flat.remove(s.name);
      model.names.erase(s.name);
    } else {
      flat.add(s.name, s.op == 'd');
      model.names.emplace(s.name, s.op == 'd');
    }
    expectSame(flat, model, probes, "step " + std::to_string(i) + " " + s.op + s.name);
  }
  EXPECT_TRUE(flat.isFolder("DQT2.BEN"));
  EXPECT_FALSE(flat.isFolder("dqt2.ben"));
  EXPECT_FALSE(flat.isFolder("DQT.BEN"));
}

// Thousands of names through growth, removal and re-adding: nothing is
// lost.
TEST(FolderNames, ManyNamesThroughGrowthAndRemoval) {
  std::mt19937 rng(17);
  std::vector<std::string> pool;
  for (int i = 0; i < 3000; ++i) {
    std::string name = std::string(i % 3 ? "YDQK" : "dqk") + std::to_string(i % 1500) + (i % 7 ? ".BEN" : ".ben");
    pool.push_back(name);
  }
  common::FolderNames flat;
  ModelListing model;
  for (int round = 0; round < 20000; ++round) {
    const std::string& name = pool[rng() % pool.size()];
    if (rng() % 3 == 0) {
      flat.remove(name);
      model.names.erase(name);
    } else {
      flat.add(name);
      model.names.emplace(name, false);
    }
    if (round % 2500 == 0) expectSame(flat, model, {name, "YDQK1.BEN", "DQK3.BEN", "ydqk14.ben"}, "round " + std::to_string(round));
  }
  for (const std::string& name : pool) ASSERT_EQ(flat.spelling(name), model.spelling(name)) << name;
  expectSame(flat, model, {}, "end");
}

}  // namespace
