#pragma once
// The roles the engine colours text in. The colour, weight and slant of each
// come from the preferences (styles.h); the engine itself speaks only in roles.

namespace modTQXSyntaxHighlighter {

// The styles, in their storage order.
enum class Style {
    VersionInformation = 0, Comments, Sections, SubSections, PackageHeaders, Functions,
    PrefixTags, MathCharacters, ItemTags, SpecialKeywords, SyntaxError, Keywords, NormalText,
};
constexpr int StyleCount = 13;

} // namespace modTQXSyntaxHighlighter
