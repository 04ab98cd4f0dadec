/*
 * Ties a headline to its group, so that closing it frees the group's place for the next one.
 */
#include "meta/TipNewsInfo.h"

#include "meta/TipNews.h"

TipNewsInfo::TipNewsInfo(TipNews *group, const RefTipNews *ref)
    : TipInfo(TipType::News), tipNews(group), refTipNews(ref) {}

void TipNewsInfo::Recycle() { tipNews->ChangeShowCount(-1); }

std::string TipNewsInfo::GetIconStr(bool, int) const { return "iconNews"; }
