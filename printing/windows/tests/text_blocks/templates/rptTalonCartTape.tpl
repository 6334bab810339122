# A tape talon's head: the centre's requisites (lbHeader, opened by a double click) and
# its telephones (lbPhones, opened by a single click).
Page rptTalonCartTape Width=226.8 Height=400 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbHeader Left=6 Top=6 Width=214 Height=40 Caption="Реквизиты организации"
Label lbPhones Left=6 Top=50 Width=214 Height=30 Caption="Телефоны"
Label lbReport(2) Left=6 Top=84 Width=214 Height=14 Caption="" Visible=False
Label lbData1(0) Left=6 Top=100 Width=214 Height=14 Caption=" " Visible=False
Frame fmFooter Left=6 Top=370 Width=214 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=100 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=110 Top=2 Width=100 Height=14 Caption="Pages" Alignment=1
End
