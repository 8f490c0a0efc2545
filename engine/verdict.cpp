#include "engine/verdict.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/estimate.h"
#include "engine/field_text.h"

namespace varnok {
namespace {

// Rows: 111, 222, 333; within a row the male then the female limits by age
// group 17-20, 21-27, 28-39, 40 and over.
constexpr int kLimits[3][2][4] = {
    {{20, 22, 24, 26}, {28, 30, 32, 34}},
    {{20, 22, 24, 26}, {30, 32, 34, 36}},
    {{24, 26, 28, 30}, {30, 32, 34, 36}},
};

int StandardRow(Standard standard) {
  switch (standard) {
    case Standard::k1987:
      return 0;
    case Standard::kAr40501:
      return 2;
    case Standard::k2006:
    case Standard::kOneSite2023:
      // The one-site test keeps the 2006 limits.
      break;
  }
  return 1;
}

int AgeGroup(double age) {
  if (age < 21) return 0;
  if (age < 28) return 1;
  if (age < 40) return 2;
  return 3;
}

}  // namespace

int BfpLimit(Standard standard, Sex sex, double age) {
  return kLimits[StandardRow(standard)][sex == Sex::kFemale ? 1 : 0]
                [AgeGroup(age)];
}

double WeightToLose(double bfp, int limit, double weightInPounds) {
  return ((bfp - limit) * 0.01) * weightInPounds;
}

namespace {

void AppendAmount(double amount, std::span<char> text) {
  const std::size_t used = strnlen(text.data(), text.size());
  if (used == text.size()) return;
  char sentence[64] = "   Decrease your body fat by ";
  char* end = sentence + std::strlen(sentence);
  end = FormatG(end, sentence + sizeof sentence, amount);
  std::memcpy(end, " lbs.", 6);
  CopyText(text.subspan(used), sentence);
}

}  // namespace

void FormResultLine(std::string_view number, const char* verdict,
                    std::span<char> text) {
  if (text.empty()) return;
  char* end = text.data();
  char* const last = end + text.size() - 1;
  for (const std::string_view part :
       {number, std::string_view("% "), std::string_view(verdict)}) {
    const std::size_t length =
        std::min(part.size(), static_cast<std::size_t>(last - end));
    std::memcpy(end, part.data(), length);
    end += length;
  }
  *end = '\0';
}

void AppendWeightToLose(double bfp, int limit, double weightInPounds,
                        std::span<char> text) {
  AppendAmount(WeightToLose(bfp, limit, weightInPounds), text);
}

Judgement JudgeBfp(Standard standard, double bfp, double age, double weight,
                   WeightUnit weightUnit, Sex sex) {
  if (bfp < 0 || std::isnan(bfp)) return {VerdictKind::kInvalid};
  if (!(age >= 17) || std::isinf(age)) return {VerdictKind::kBadAge};
  if (!(weight > 0) || std::isinf(weight)) return {VerdictKind::kBadWeight};
  if (weightUnit == WeightUnit::kKilogram) weight *= kPoundsPerKilogram;
  if (std::isinf(weight)) return {VerdictKind::kBadWeight};
  const int limit = BfpLimit(standard, sex, age);
  if (!(bfp > limit)) return {VerdictKind::kMet, limit};
  return {VerdictKind::kNotMet, limit, WeightToLose(bfp, limit, weight)};
}

void FormVerdict(Standard standard, double bfp, double age, double weight,
                 WeightUnit weightUnit, std::span<char> text, Sex sex) {
  WordVerdict(JudgeBfp(standard, bfp, age, weight, weightUnit, sex), age, sex,
              text);
}

void WordVerdict(const Judgement& judgement, double age, Sex sex,
                 std::span<char> text) {
  switch (judgement.kind) {
    case VerdictKind::kInvalid:
      CopyText(text, "Inputs are Invalid");
      return;
    case VerdictKind::kBadAge:
      CopyText(text, "Please specify correct age and press Compute again.");
      return;
    case VerdictKind::kBadWeight:
      CopyText(text, "Please specify correct weight and press Compute again.");
      return;
    case VerdictKind::kMet:
      CopyText(text, "Your BFP is OK");
      return;
    case VerdictKind::kNotMet:
      break;
  }
  // Only men of 40 and over are addressed as "Your BFP".
  const bool addressed = sex == Sex::kMale && AgeGroup(age) == 3;
  char message[48] = "Overweight!   ";
  char* end = message + std::strlen(message);
  const std::string_view middle =
      addressed ? "Your BFP must be less than " : "BFP must be less than ";
  end = std::copy(middle.begin(), middle.end(), end);
  end = std::to_chars(end, message + sizeof message - 2, judgement.limit).ptr;
  *end++ = '%';
  *end = '\0';
  CopyText(text, message);
  AppendAmount(judgement.poundsToLose, text);
}

}  // namespace varnok
