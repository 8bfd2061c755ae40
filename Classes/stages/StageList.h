#pragma once
// Every stage class in play order: the n-th is stage n. The number of stages is the length of
// this list, and the stage factory checks at compile time that entry n is the class whose
// NUMBER is n, so a stage left out, repeated or out of place does not build. Adding a stage:
// Classes/stages/README.md.
class Stage001;
class Stage002;
class Stage003;
class Stage004;
class Stage005;
class Stage006;
class Stage007;
class Stage008;
class Stage009;
class Stage010;
class Stage011;
class Stage012;
class Stage013;
class Stage014;
class Stage015;
class Stage016;
class Stage017;
class Stage018;
class Stage019;
class Stage020;
class Stage021;
class Stage022;
class Stage023;
class Stage024;
class Stage025;
class Stage026;
class Stage027;
class Stage028;
class Stage029;
class Stage030;

template <class... Stages>
struct StageClasses {
    static constexpr int COUNT = int(sizeof...(Stages));
};

using StageList = StageClasses<Stage001, Stage002, Stage003, Stage004, Stage005, Stage006, Stage007, Stage008,
                               Stage009, Stage010, Stage011, Stage012, Stage013, Stage014, Stage015, Stage016,
                               Stage017, Stage018, Stage019, Stage020, Stage021, Stage022, Stage023, Stage024,
                               Stage025, Stage026, Stage027, Stage028, Stage029, Stage030>;
