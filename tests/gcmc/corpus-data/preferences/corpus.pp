; The prologue and epilogue of the shared corpus of GCMC compiler output.
DESCRIPTION="Corpus marks"
PRECISION=4
START="(PROLOGUE-MARK)"
START="G21 G90 G17"
END="(EPILOGUE-MARK)"
END="M30"
