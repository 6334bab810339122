# The exchange-fund journal (23): a page titles itself by the view and today's date.
Page rptExchFond Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=20 Width=555 Height=18 Caption="Обменный фонд" FontSize=12 FontBold=True Alignment=2
Frame fmHeader Left=20 Top=50 Width=555.5 Height=26
  Label lbReportF(0) Left=0 Top=0 Width=30 Height=26 Caption="№ п/п" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=29.3 Top=0 Width=80 Height=26 Caption="Штрих-код" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=108.6 Top=0 Width=100 Height=26 Caption="Производитель" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(3) Left=207.9 Top=0 Width=130 Height=26 Caption="Модель" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(4) Left=337.2 Top=0 Width=45 Height=26 Caption="Работ" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(5) Left=381.5 Top=0 Width=174 Height=26 Caption="Примечание" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=75.3 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=49.3 Top=75.3 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=128.6 Top=75.3 Width=100 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData4(0) Left=227.9 Top=75.3 Width=130 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData5(0) Left=357.2 Top=75.3 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData6(0) Left=401.5 Top=75.3 Width=174 Height=15 Caption=" " BorderStyle=1 Alignment=0
Frame fmFooter Left=20 Top=795 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
